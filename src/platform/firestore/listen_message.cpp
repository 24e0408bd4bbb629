#include "platform/firestore/listen_message.h"

#include "core/json/json_reader.h"
#include "platform/firestore/document_client.h"

namespace tovra::firestore {

namespace {

ListenMessage readTargetChange(const Json &change)
{
    ListenMessage out;
    const std::string type = change.value("targetChangeType", std::string());
    if (type == "ADD") {
        out.kind = ListenMessage::Kind::TargetAdded;
    } else if (type == "CURRENT") {
        out.kind = ListenMessage::Kind::TargetCurrent;
    } else if (type == "REMOVE" && change.contains("cause")) {
        const Json &cause = change["cause"];
        out.kind = ListenMessage::Kind::TargetRemoved;
        out.code = cause.value("code", 0);
        out.text = QString::fromStdString(cause.value("message", std::string()));
    }
    return out;
}

ListenMessage readMessage(const Json &message, const QString &documentsRoot)
{
    ListenMessage out;
    if (message.contains("error")) {
        out.kind = ListenMessage::Kind::Error;
        out.code = message["error"].value("code", 0);
    } else if (message.contains("targetChange")) {
        out = readTargetChange(message["targetChange"]);
    } else if (message.contains("documentChange")) {
        out.kind = ListenMessage::Kind::DocumentChanged;
        out.document =
            DocumentClient::snapshotFromRest(message["documentChange"]["document"], documentsRoot);
    } else if (message.contains("documentDelete") || message.contains("documentRemove")) {
        const Json &removed = message.contains("documentDelete") ? message["documentDelete"]
                                                                 : message["documentRemove"];
        QString name = json::requireString(removed, "document");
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
        const Json message = json::parse(utf8);
        if (!message.is_object())
            return {};
        return readMessage(message, documentsRoot);
    } catch (const std::exception &error) {
        ListenMessage out;
        out.kind = ListenMessage::Kind::Unreadable;
        out.text = QString::fromUtf8(error.what());
        return out;
    }
}

} // namespace tovra::firestore
