#include "platform/firestore/listen_session.h"

#include "core/debug_log.h"
#include "core/first_frame.h"
#include "core/json/json_reader.h"
#include "core/launch.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <QThreadPool>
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
    // Making the socket reads the TLS configuration, even for ws://, which loads the TLS
    // libraries: tens of milliseconds that the first frame need not wait for.
    FirstFrame::shared().whenOut(this, [this] { connectSocket(); });
}

void ListenSession::stopAndDelete()
{
    m_stopped = true;
    m_retry.cancel();
    m_onSnapshot = nullptr;
    m_onUnread = nullptr;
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
        ++self->m_socketGeneration;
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

namespace {

// A whole price snapshot is about 1.5 MB of typed JSON: reading it takes tens of
// milliseconds, so messages that large are read on this thread instead of the UI thread.
constexpr qsizetype kReadOffThreadChars = 64 * 1024;

// One thread keeps the messages in their order.
struct MessageReaders : QThreadPool
{
    MessageReaders() { setMaxThreadCount(1); }
};

QThreadPool &messageReaders()
{
    static MessageReaders pool;
    return pool;
}

} // namespace

void ListenSession::onMessage(const QString &text)
{
    // Only the last document message counts; the texts share their data, so keeping one is
    // not a copy.
    if (m_keepsUnread && isDocumentMessage(text)) {
        m_unread = text;
        return;
    }
    if (m_readsInFlight == 0 && text.size() < kReadOffThreadChars) {
        apply(readListenMessage(text.toUtf8(), m_documentsRoot));
        return;
    }
    // Once one message is read off the thread, the next ones follow it there, so none
    // overtakes another. The session lives on the application's thread.
    ++m_readsInFlight;
    QPointer<ListenSession> self(this);
    messageReaders().start([self, text, root = m_documentsRoot, socket = m_socketGeneration] {
        ListenMessage message = readListenMessage(text.toUtf8(), root);
        QObject *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [self, socket, message = std::move(message)]() mutable {
                if (!self)
                    return;
                --self->m_readsInFlight;
                // What an earlier socket sent before it was replaced no longer counts.
                if (socket == self->m_socketGeneration)
                    self->apply(std::move(message));
            },
            Qt::QueuedConnection);
    });
}

void ListenSession::apply(ListenMessage message)
{
    using Kind = ListenMessage::Kind;
    switch (message.kind) {
    case Kind::Ignored:
        return;
    case Kind::Unreadable:
        debugLog(QStringLiteral("Listen: a message was dropped: ") + message.text);
        return;
    case Kind::Error:
        if (message.code == 401)
            m_forceToken = true;
        return; // the server closes the socket; the drop handler reconnects
    case Kind::TargetAdded:
        // A new target (also after a reconnect) starts from a complete snapshot.
        m_documents.clear();
        m_unread.clear();
        return;
    case Kind::TargetCurrent:
        m_retryMs = kFirstRetryMs;
        if (m_keepsUnread) {
            if (m_onUnread)
                m_onUnread(m_unread);
            return;
        }
        if (m_onSnapshot)
            m_onSnapshot(m_documents);
        return;
    case Kind::TargetRemoved:
        m_refused = true;
        fail(std::make_exception_ptr(DocumentException(message.code == 7
                                                           ? QStringLiteral("permission-denied")
                                                           : QStringLiteral("invalid-argument"),
                                                       message.text)));
        if (m_socket)
            m_socket->close();
        return;
    case Kind::DocumentChanged: {
        // QMap::insert copies its value: a price document is large, so it is moved in.
        const QString path = message.document.path;
        m_documents[path] = std::move(message.document);
        return;
    }
    case Kind::DocumentRemoved:
        m_documents.remove(message.text);
        return;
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
