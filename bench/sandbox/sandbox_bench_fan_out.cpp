/*
 * Runs a WebSocket server and its clients on one thread, and keeps hold of the TCP socket under
 * each server-side connection. The TCP server accepts each connection, notes it by the client's
 * port and passes it on for the upgrade; the upgraded socket then finds it again by that port.
 */
#include "sandbox_bench_fan_out.h"

#include "sandbox_bench_client.h"

#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>

namespace tovra::sandbox::bench {

BenchBareFanOut::BenchBareFanOut(int clients, std::function<void(const QString &)> onText)
    : m_server(QStringLiteral("bench"), QWebSocketServer::NonSecureMode)
{
    if (!m_tcp.listen(QHostAddress::LocalHost)) {
        m_error = QStringLiteral("cannot listen");
        return;
    }
    QObject::connect(&m_tcp, &QTcpServer::newConnection, &m_tcp, [this] {
        while (QTcpSocket *transport = m_tcp.nextPendingConnection()) {
            m_upgraded.insert(transport->peerPort(), transport);
            m_server.handleConnection(transport);
        }
    });
    QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this] {
        while (QWebSocket *socket = m_server.nextPendingConnection()) {
            // Both lists grow together, so the same index means the same client. An unknown port
            // yields a null transport, which the constructor reports after the wait.
            m_serverSide.push_back(socket);
            m_transports.push_back(m_upgraded.value(socket->peerPort()));
        }
    });
    for (int i = 0; i < clients; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, socket.get(), onText);
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_tcp.serverPort())));
        m_clients.push_back(std::move(socket));
    }
    // open() only starts a connection, and both ends need this thread's event loop to finish the
    // handshake.
    benchSpinUntil([&] { return int(m_serverSide.size()) >= clients; });
    if (std::count(m_transports.begin(), m_transports.end(), nullptr) > 0)
        m_error = QStringLiteral("an upgraded connection is out of reach");
}

BenchBareFanOut::~BenchBareFanOut()
{
    for (auto &socket : m_clients)
        socket->close();
}

void BenchBareFanOut::sendToAll(const QString &message)
{
    for (QWebSocket *socket : m_serverSide)
        socket->sendTextMessage(message);
}

} // namespace tovra::sandbox::bench
