#pragma once

#include "platform/firestore/document_types.h"

#include <QByteArray>
#include <QString>

namespace tovra::firestore {

/// One message of the Listen socket, read into what the session acts on. Reading touches no
/// session state, so a large message (a whole price snapshot) can be read off the UI thread.
struct ListenMessage
{
    enum class Kind {
        Ignored,
        Unreadable, // `text` says why it was dropped
        Error,      // `code` is the server's status code
        TargetAdded,
        TargetCurrent,
        TargetRemoved,   // `code` and `text` are the cause
        DocumentChanged, // `document`
        DocumentRemoved, // `text` is the document's path below the root
    };

    Kind kind = Kind::Ignored;
    int code = 0;
    QString text;
    DocumentSnapshot document;
};

ListenMessage readListenMessage(const QByteArray &utf8, const QString &documentsRoot);

} // namespace tovra::firestore
