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

/// Whether a Listen message sets or removes a document ("documentChange", "documentDelete",
/// "documentRemove"), told from its one key alone: the rest of the message is not read.
[[nodiscard]] bool isDocumentMessage(QStringView text);

/// The one document of a target as the Listen socket last sent it, not yet read. While nothing
/// shows a large document that changes often, most of its versions are replaced before anything
/// needs them: reading only the one kept saves reading the others.
struct UnreadDocument
{
    /// Below the database's documents ("live_stocks/all_stocks").
    QString path;
    QString documentsRoot;
    /// The message that last set or removed the document; empty while none came.
    QString message;

    /// The document the message carries, or a missing one. Throws `json::JsonFormatError` when
    /// the message cannot be read. Thread-safe: a copy may be read on a worker.
    [[nodiscard]] DocumentSnapshot read() const;
};

} // namespace tovra::firestore
