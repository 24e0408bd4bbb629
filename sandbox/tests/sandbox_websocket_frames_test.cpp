#include "sandbox_test_client.h"
#include "sandbox_websocket_frames.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// Frames written straight to an upgraded connection reach a Qt client whole, on each side of the
// three ways of writing a length.
TEST(SandboxWebSocketFrames, AQtClientReadsEveryLengthWritten)
{
    QTcpServer tcp;
    ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost));
    QWebSocketServer upgrader(QStringLiteral("frames"), QWebSocketServer::NonSecureMode);
    QPointer<QTcpSocket> transport;
    QObject::connect(&tcp, &QTcpServer::newConnection, &tcp, [&] {
        transport = tcp.nextPendingConnection();
        upgrader.handleConnection(transport);
    });
    std::unique_ptr<QWebSocket> server;
    QObject::connect(&upgrader, &QWebSocketServer::newConnection, &upgrader,
                     [&] { server.reset(upgrader.nextPendingConnection()); });
    QWebSocket client;
    std::vector<QString> received;
    QObject::connect(&client, &QWebSocket::textMessageReceived, &client,
                     [&](const QString &text) { received.push_back(text); });
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(tcp.serverPort())));
    ASSERT_TRUE(waitUntil([&] { return server && transport; }));

    std::vector<QByteArray> sent;
    // With a small send buffer the larger frames are more than the system takes at once: the rest
    // waits in the socket, and what follows goes behind it, also once the client has read some.
    transport->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    for (const qsizetype size : {0, 1, 125, 126, 65535, 65536, 300000, 10, 20}) {
        QByteArray payload(size, 'a');
        if (size > 0)
            payload.back() = 'z';
        sent.push_back(payload);
        writeWebSocketFrames(*transport, webSocketTextFrame(payload));
        QCoreApplication::processEvents();
    }
    // Written after the raw frames, the socket's own message keeps its place behind them.
    server->sendTextMessage(QStringLiteral("đã xong"));
    ASSERT_TRUE(waitUntil([&] { return received.size() == sent.size() + 1; }));
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(received[i].toUtf8(), sent[i]) << "payload of " << sent[i].size() << " bytes";
    EXPECT_EQ(received.back(), QStringLiteral("đã xong"));
}

} // namespace
} // namespace tovra::sandbox::test
