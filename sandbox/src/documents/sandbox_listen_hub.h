#pragma once

#include "sandbox_document_store.h"

#include <QByteArray>
#include <QByteArrayList>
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

class QTcpSocket;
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

    /// Takes the socket; `transport` is the connection it was upgraded from, `authorization` the
    /// upgrade request's header (may be empty).
    void addSocket(QWebSocket *socket, QTcpSocket *transport, const QByteArray &authorization);
    /// Sends what changed to every target that the paths touch.
    void documentsChanged(const QStringList &paths);
    void closeAll();
    /// Closes the sockets signed in as `uid` (the account was disabled or deleted).
    void closeSocketsOf(const QString &uid, const char *reason);
    /// Open sockets not signed in yet; they count toward the server's connection cap.
    [[nodiscard]] int unauthenticatedCount() const;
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
        /// Where the socket's frames go; changes are written to it directly.
        QPointer<QTcpSocket> transport;
        QString uid;
        /// Checked again at every new target: it may have expired or been revoked since.
        QByteArray token;
        std::map<int, Target> targets;
        bool gone = false;
        /// The frames of the batch being sent, written together at its end; `outboxKey` names
        /// them, so that listeners sent the same frames share one joined copy.
        QByteArrayList outbox;
        QByteArray outboxKey;
    };

    /// Names a frame of the current batch: what it tells a target of a document.
    struct FrameKey
    {
        enum class Kind : quint8 { Change, Delete, Current };
        Kind kind = Kind::Current;
        QString project;
        QString path;
        int targetId = 0;
        bool operator==(const FrameKey &) const = default;
        friend size_t qHash(const FrameKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, int(key.kind), key.project, key.path, key.targetId);
        }
    };

    void dropGone();
    /// Refuses the socket's credentials (401) and closes it.
    void refuseAuth(Listener &listener, const char *message);

    void onMessage(Listener &listener, const QString &text);
    void addTarget(Listener &listener, const nlohmann::ordered_json &message);
    void sendSnapshot(Listener &listener, int targetId, Target &target, bool initial);
    void send(Listener &listener, const nlohmann::ordered_json &message);
    /// Writes a whole WebSocket frame to the listener's connection.
    void sendFrame(Listener &listener, const QByteArray &frame);
    /// Adds the batch's frame `key` (made once by `make`) to the listener's outbox.
    template<typename Make> void queueFrame(Listener &listener, const FrameKey &key, Make make);
    /// Hands every outbox to the system now, rather than one piece per turn of the event loop.
    void flushOutboxes();
    [[nodiscard]] DocumentPtr lookup(const QString &path) const;
    /// Whether `uid` may read the document, as of the current batch.
    [[nodiscard]] bool readable(const QString &uid, const StoredDocument &document);
    [[nodiscard]] QByteArray documentChangeFrame(const QString &project, const QString &path,
                                                 int targetId);
    [[nodiscard]] std::shared_ptr<const std::vector<StoredDocument>>
    queryResult(const Target &target, const QString &uid);
    void clearBatch();

    SandboxContext &m_context;
    std::vector<std::unique_ptr<Listener>> m_sockets;
    // What the current change batch serialised and ran, shared by every target that sends it:
    // documents by "project|path", frames by what they say, joined outboxes by their frames,
    // query results by "uid|parent|query", read rights by reader and path.
    QHash<QString, QByteArray> m_batchDocuments;
    QHash<FrameKey, QByteArray> m_batchFrames;
    QHash<QByteArray, QByteArray> m_batchJoined;
    QHash<QString, std::shared_ptr<const std::vector<StoredDocument>>> m_batchQueries;
    QHash<QString, QHash<QString, bool>> m_batchReadable;
};

} // namespace tovra::sandbox
