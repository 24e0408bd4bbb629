#include "features/totp/data/totp_api_service.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/run_task.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace tovra::totp {
namespace {

/// Records each request line and body, answering {"status":200,"data":<data>}.
class TotpCaptureServer
{
public:
    struct Seen
    {
        QByteArray target;
        QByteArray body;
    };

    TotpCaptureServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    qsizetype length = 0;
                    for (const QByteArray &line : buffer->left(end).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toLongLong();
                    if (buffer->size() < end + 4 + length)
                        return;
                    seen.append({buffer->left(buffer->indexOf('\r')), buffer->mid(end + 4, length)});
                    const QByteArray body = "{\"status\":200,\"data\":" + data + "}";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                                  "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    [[nodiscard]] QString root() const { return QStringLiteral("http://127.0.0.1:%1/api/").arg(m_server.serverPort()); }

    QList<Seen> seen;
    QByteArray data = "null";

private:
    QTcpServer m_server;
};

TEST(TotpApi, PathsAndBodies)
{
    TotpCaptureServer server;
    if (!appFlavor())
        setAppFlavor(FlavorType::prod);
    qputenv("TOVRA_BACKEND_URL", server.root().toUtf8());
    Config::reloadSettings();
    ApiManagerV2::shared().setEnvironment(
        ApiEnvironment{[](bool) -> QCoro::Task<QString> { co_return QStringLiteral("t"); }, [] { return QString(); },
                       QStringLiteral("1.0.0"), 1});
    TotpApiServiceImpl api;

    server.data = "{}";
    EXPECT_EQ(tovra::test::runTask(api.checkRegistration(QString())), (TotpResponse{false, true, false}));
    server.data = "\"SECRETBASE32\"";
    EXPECT_EQ(tovra::test::runTask(api.totpRegister(QStringLiteral("111222"), QStringLiteral("$2b$10$hash"))),
              QStringLiteral("SECRETBASE32"));
    server.data = "true";
    (void)tovra::test::runTask(api.verifyTotp(QStringLiteral("123456"), true));
    server.data = "\"tx\"";
    (void)tovra::test::runTask(api.verifyTotp(QStringLiteral("123456"), false));
    server.data = "false";
    EXPECT_FALSE(tovra::test::runTask(api.verifyPin(QStringLiteral("$2b$10$hash"))));
    server.data = "null";
    tovra::test::runTask(api.blockPinCode());

    qunsetenv("TOVRA_BACKEND_URL");
    Config::reloadSettings();

    const QList<std::pair<QByteArray, QByteArray>> expected = {
        {"POST /api/ekyc/totp/check/registration HTTP/1.1", R"({"device_id":""})"},
        {"POST /api/ekyc/totp/verify/registration HTTP/1.1",
         R"({"email_otp":"111222","pin":"$2b$10$hash","device_id":"","action":"register-totp-pin"})"},
        {"POST /api/ekyc/totp/verify/first HTTP/1.1", R"({"otp":"123456"})"},
        {"POST /api/ekyc/totp/verify HTTP/1.1", R"({"otp":"123456"})"},
        {"POST /api/ekyc/totp/verify/pin HTTP/1.1", R"({"pin":"$2b$10$hash"})"},
        {"POST /api/ekyc/totp/block HTTP/1.1", ""},
    };
    ASSERT_EQ(server.seen.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(server.seen[i].target, expected[i].first);
        EXPECT_EQ(server.seen[i].body, expected[i].second) << expected[i].first.toStdString();
    }
}

} // namespace
} // namespace tovra::totp
