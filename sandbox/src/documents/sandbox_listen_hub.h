#pragma once

#include "sandbox_document_store.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace tovra::sandbox {

class SandboxContext;

/// The live-listening side of the document database: one entry per WebSocket, each with its
/// targets.
class SandboxListenHub
{
public:
    explicit SandboxListenHub(SandboxContext &context);
    ~SandboxListenHub();

    /// Takes the socket; `authorization` is the upgrade request's header (may be empty).
    void addSocket(QWebSocket *socket, const QByteArray &authorization);
    /// Sends what changed to every target that the paths touch.
    void documentsChanged(const QStringList &paths);
    void closeAll();
    /// Closes the sockets signed in as `uid` (the account was disabled).
    void closeSocketsOf(const QString &uid);
    [[nodiscard]] int socketCount() const
    {
        return int(std::count_if(m_sockets.begin(), m_sockets.end(),
                                 [](const auto &entry) { return !entry->gone; }));
    }

private:
    struct Target
    {
        bool isQuery = false;
        QString project;
        QStringList documents; // relative paths, document targets
        QString parent;        // relative parent, query targets
        nlohmann::ordered_json query;
        QHash<QString, qint64> sent; // relative path -> update time sent
    };
    struct Listener
    {
        QPointer<QWebSocket> socket;
        QString uid;
        /// Checked again at every new target: it may have expired or been revoked since.
        QByteArray token;
        std::map<int, Target> targets;
        bool gone = false;
    };

    void dropGone();
    /// Refuses the socket's credentials (401) and closes it.
    void refuseAuth(Listener &listener, const char *message);

    void onMessage(Listener &listener, const QString &text);
    void addTarget(Listener &listener, const nlohmann::ordered_json &message);
    void sendSnapshot(Listener &listener, int targetId, Target &target, bool initial);
    void send(Listener &listener, const nlohmann::ordered_json &message);
    void sendRaw(Listener &listener, const QString &text);
    [[nodiscard]] DocumentPtr lookup(const QString &path) const;
    [[nodiscard]] QString documentChangeText(const QString &project, const QString &path,
                                             int targetId);
    [[nodiscard]] std::shared_ptr<const std::vector<StoredDocument>>
    queryResult(const Target &target, const QString &uid);
    void clearBatch();

    SandboxContext &m_context;
    std::vector<std::unique_ptr<Listener>> m_sockets;
    // What the current change batch serialised and ran, shared by every target that sends it:
    // documents by "project|path", whole messages by "project|path|targetId", query results by
    // "uid|parent|query".
    QHash<QString, QByteArray> m_batchDocuments;
    QHash<QString, QString> m_batchFrames;
    QHash<QString, std::shared_ptr<const std::vector<StoredDocument>>> m_batchQueries;
};

} // namespace tovra::sandbox
