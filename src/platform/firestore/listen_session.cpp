#include "platform/firestore/listen_session.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"
#include "core/launch.h"
#include "platform/firestore/document_client.h"

#include <QNetworkRequest>
#include <QWebSocket>

namespace tovra::firestore {

ListenSession::ListenSession(QString listenUrl, QString documentsRoot, Json target, IdToken idToken)
    : m_listenUrl(std::move(listenUrl))
    , m_documentsRoot(std::move(documentsRoot))
    , m_target(std::move(target))
    , m_idToken(std::move(idToken))
{
    m_target["targetId"] = 1;
}

ListenSession::~ListenSession()
{
    m_stopped = true;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
}

void ListenSession::start()
{
    connectSocket();
}

void ListenSession::stopAndDelete()
{
    m_stopped = true;
    m_retry.cancel();
    m_onSnapshot = nullptr;
    m_onError = nullptr;
    deleteLater();
}

void ListenSession::fail(std::exception_ptr error)
{
    if (m_onError)
        m_onError(error);
}

void ListenSession::connectSocket()
{
    if (m_stopped)
        return;
    const bool force = std::exchange(m_forceToken, false);
    launch(this, [](QPointer<ListenSession> self, bool forceToken) -> QCoro::Task<> {
        std::exception_ptr error;
        QString token;
        try {
            token = co_await self->m_idToken(forceToken);
        } catch (...) {
            error = std::current_exception();
        }
        if (!self || self->m_stopped)
            co_return;
        if (error) {
            self->fail(error);
            self->scheduleReconnect();
            co_return;
        }
        if (self->m_socket) {
            self->m_socket->disconnect(self);
            self->m_socket->abort();
            self->m_socket->deleteLater();
        }
        auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, self);
        self->m_socket = socket;
        ListenSession *session = self;
        QObject::connect(socket, &QWebSocket::connected, session, [session, socket] {
            Json add = Json::object();
            add["addTarget"] = session->m_target;
            socket->sendTextMessage(QString::fromStdString(json::write(add)));
        });
        QObject::connect(socket, &QWebSocket::textMessageReceived, session,
                         &ListenSession::onMessage);
        QObject::connect(socket, &QWebSocket::disconnected, session, &ListenSession::onDropped);
        // A connection that never opens reports only an error.
        QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
                         session, [session, socket] {
                             if (socket->state() == QAbstractSocket::UnconnectedState)
                                 session->onDropped();
                         });
        QNetworkRequest request{QUrl(self->m_listenUrl)};
        request.setRawHeader("authorization", (QStringLiteral("Bearer ") + token).toUtf8());
        socket->open(request);
    }(this, force));
}

void ListenSession::onMessage(const QString &text)
{
    Json message;
    try {
        message = json::parse(text.toUtf8());
    } catch (const json::JsonFormatError &) {
        debugLog(QStringLiteral("Listen: an unreadable message was dropped"));
        return;
    }
    if (!message.is_object())
        return;
    try {
        if (message.contains("error")) {
            const Json &error = message["error"];
            if (error.value("code", 0) == 401)
                m_forceToken = true;
            return; // the server closes the socket; the drop handler reconnects
        }
        if (message.contains("targetChange")) {
            const Json &change = message["targetChange"];
            const std::string type = change.value("targetChangeType", std::string());
            if (type == "ADD") {
                // A new target (also after a reconnect) starts from a complete snapshot.
                m_documents.clear();
            } else if (type == "CURRENT") {
                m_retryMs = kFirstRetryMs;
                if (m_onSnapshot)
                    m_onSnapshot(m_documents.values());
            } else if (type == "REMOVE" && change.contains("cause")) {
                m_refused = true;
                const Json &cause = change["cause"];
                const int code = cause.value("code", 0);
                const QString reason =
                    QString::fromStdString(cause.value("message", std::string()));
                fail(std::make_exception_ptr(
                    DocumentException(code == 7 ? QStringLiteral("permission-denied")
                                                : QStringLiteral("invalid-argument"),
                                      reason)));
                if (m_socket)
                    m_socket->close();
            }
            return;
        }
        if (message.contains("documentChange")) {
            const DocumentSnapshot snapshot = DocumentClient::snapshotFromRest(
                message["documentChange"]["document"], m_documentsRoot);
            m_documents.insert(snapshot.path, snapshot);
            return;
        }
        if (message.contains("documentDelete") || message.contains("documentRemove")) {
            const Json &removed = message.contains("documentDelete") ? message["documentDelete"]
                                                                     : message["documentRemove"];
            QString name = json::requireString(removed, "document");
            const QString prefix = m_documentsRoot + QLatin1Char('/');
            if (name.startsWith(prefix))
                name = name.mid(prefix.size());
            m_documents.remove(name);
        }
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("Listen: a message was dropped: ") +
                 QString::fromUtf8(error.what()));
    }
}

void ListenSession::onDropped()
{
    if (m_stopped || m_refused)
        return;
    scheduleReconnect();
}

void ListenSession::scheduleReconnect()
{
    if (m_stopped || m_refused)
        return;
    const int delay = m_retryMs;
    m_retryMs = std::min(m_retryMs * 2, kMaxRetryMs);
    QPointer<ListenSession> self(this);
    m_retry = clock().singleShot(std::chrono::milliseconds(delay), [self] {
        if (self)
            self->connectSocket();
    });
}

} // namespace tovra::firestore
