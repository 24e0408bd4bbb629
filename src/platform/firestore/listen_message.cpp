/*
 * Turns the text of a Listen message into a ListenMessage that the session can switch on. The
 * reader picks a branch by the key it finds, and a message matching none stays Ignored. Failures
 * while reading become the Unreadable kind instead of leaving as exceptions. For documents kept as
 * raw text, a cheap look at the first key sorts the messages, and the same reader runs later when
 * the document is wanted.
 */
#include "platform/firestore/listen_message.h"

#include "core/json/json_document.h"
#include "core/json/json_reader.h"
#include "platform/firestore/document_client.h"

namespace tovra::firestore {

namespace {

int messageCode(json::Element object)
{
    return int(json::optionalInt(object, "code").value_or(0));
}

// A missing type, or REMOVE without a cause, leaves the message Ignored. This matters because the
// session treats TargetRemoved as a refusal and stops reconnecting.
ListenMessage readTargetChange(json::Element change)
{
    ListenMessage out;
    const QString type = json::optionalString(change, "targetChangeType").value_or(QString());
    const auto cause = change.find("cause");
    if (type == QLatin1String("ADD")) {
        out.kind = ListenMessage::Kind::TargetAdded;
    } else if (type == QLatin1String("CURRENT")) {
        out.kind = ListenMessage::Kind::TargetCurrent;
    } else if (type == QLatin1String("REMOVE") && cause) {
        out.kind = ListenMessage::Kind::TargetRemoved;
        out.code = messageCode(*cause);
        out.text = json::optionalString(*cause, "message").value_or(QString());
    }
    return out;
}

std::optional<json::Element> removedDocument(json::Element message)
{
    // A delete means the document is gone, a remove that it no longer belongs to the target. The
    // session drops it from its documents either way.
    const auto deleted = message.find("documentDelete");
    return deleted ? deleted : message.find("documentRemove");
}

ListenMessage readMessage(json::Element message, const QString &documentsRoot)
{
    ListenMessage out;
    if (const auto error = message.find("error")) {
        out.kind = ListenMessage::Kind::Error;
        out.code = messageCode(*error);
    } else if (const auto change = message.find("targetChange")) {
        out = readTargetChange(*change);
    } else if (const auto documentChange = message.find("documentChange")) {
        const auto document = documentChange->find("document");
        if (!document)
            throw json::JsonFormatError("\"document\" is missing");
        out.kind = ListenMessage::Kind::DocumentChanged;
        out.document = DocumentClient::snapshotFromRest(*document, documentsRoot);
    } else if (const auto removed = removedDocument(message)) {
        QString name = json::requireString(*removed, "document");
        // With the root projects/p/databases/d/documents, a name ending in /users/u1 becomes
        // users/u1. The session looks up the document to drop by this text, so it must have the
        // same form as a snapshot's path. A name outside the root is kept whole.
        const QString prefix = documentsRoot + QLatin1Char('/');
        if (name.startsWith(prefix))
            name = name.mid(prefix.size());
        out.kind = ListenMessage::Kind::DocumentRemoved;
        out.text = name;
    }
    return out;
}

} // namespace

ListenMessage readListenMessage(const QByteArray &utf8, const QString &documentsRoot)
{
    // The session also calls this from a pool thread, where an escaping exception would end the
    // program.
    try {
        const auto message = json::Document::parse(utf8);
        if (!message.root().isObject())
            return {};
        return readMessage(message.root(), documentsRoot);
    } catch (const std::exception &error) {
        ListenMessage out;
        out.kind = ListenMessage::Kind::Unreadable;
        out.text = QString::fromUtf8(error.what());
        return out;
    }
}

bool isDocumentMessage(QStringView text)
{
    qsizetype at = 0;
    const auto skipSpace = [&] {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
    };
    skipSpace();
    if (at >= text.size() || text.at(at) != QLatin1Char('{'))
        return false;
    ++at;
    skipSpace();
    if (at >= text.size() || text.at(at) != QLatin1Char('"'))
        return false;
    // For {"documentChange": the opening quote is at 1 and the closing one at 16, giving a key of
    // 14 characters. The search stops there, so the cost does not grow with the document.
    const qsizetype end = text.indexOf(QLatin1Char('"'), at + 1);
    if (end < 0)
        return false;
    const QStringView key = text.sliced(at + 1, end - at - 1);
    return key == u"documentChange" || key == u"documentDelete" || key == u"documentRemove";
}

DocumentSnapshot UnreadDocument::read() const
{
    DocumentSnapshot missing;
    missing.path = path;
    // Empty text would otherwise go to the parser, though it only means that no message came yet.
    if (message.isEmpty())
        return missing;
    ListenMessage read = readListenMessage(message.toUtf8(), documentsRoot);
    switch (read.kind) {
    case ListenMessage::Kind::DocumentChanged:
        // A member of a local is not moved implicitly on return, so without std::move the
        // document's data would be copied.
        return std::move(read.document);
    case ListenMessage::Kind::Unreadable:
        // The reader has already caught the parse failure, so it is thrown again here to keep it
        // distinct from a missing document.
        throw json::JsonFormatError(read.text.toStdString());
    default:
        return missing;
    }
}

} // namespace tovra::firestore
