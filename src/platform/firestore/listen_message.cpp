#include "platform/firestore/listen_message.h"

#include "core/json/json_document.h"
#include "platform/firestore/document_client.h"

namespace tovra::firestore {

namespace {

// A text of a message that only steers the session: none when absent; another kind is refused.
std::string messageText(json::Element object, const char *key)
{
    return json::optionalString(object, key).value_or(QString()).toStdString();
}

int messageCode(json::Element object)
{
    return int(json::optionalInt(object, "code").value_or(0));
}

ListenMessage readTargetChange(json::Element change)
{
    ListenMessage out;
    const std::string type = messageText(change, "targetChangeType");
    const auto cause = change.find("cause");
    if (type == "ADD") {
        out.kind = ListenMessage::Kind::TargetAdded;
    } else if (type == "CURRENT") {
        out.kind = ListenMessage::Kind::TargetCurrent;
    } else if (type == "REMOVE" && cause) {
        out.kind = ListenMessage::Kind::TargetRemoved;
        out.code = messageCode(*cause);
        out.text = QString::fromStdString(messageText(*cause, "message"));
    }
    return out;
}

std::optional<json::Element> removedDocument(json::Element message)
{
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

} // namespace tovra::firestore
