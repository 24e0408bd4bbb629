#include "platform_fixture.h"

#include "platform/net/http_transport.h"
#include "support/run_task.h"

#include <QTcpSocket>

#include <stdexcept>

namespace tovra::test {

SandboxFixture::SandboxFixture()
{
    server = std::make_unique<sandbox::SandboxServer>(
        sandbox::SandboxOptions{.port = 0, .ntpPort = 0, .dataDir = dataDir.path(), .testControls = true});
    if (!server->start())
        throw std::runtime_error("sandbox: " + server->errorString().toStdString());
}

SandboxFixture::~SandboxFixture()
{
    server->stop();
}

void SandboxFixture::restart()
{
    const quint16 port = server->port();
    server->stop();
    server.reset();
    server = std::make_unique<sandbox::SandboxServer>(
        sandbox::SandboxOptions{.port = port, .ntpPort = 0, .dataDir = dataDir.path(), .testControls = true});
    if (!server->start())
        throw std::runtime_error("sandbox restart: " + server->errorString().toStdString());
}

nlohmann::ordered_json SandboxFixture::control(const QByteArray &method, const QString &path,
                                               const nlohmann::ordered_json &body)
{
    net::HttpRequest request;
    request.method = method;
    request.url = QUrl(url(path));
    request.headers = {{QStringLiteral("content-type"), QStringLiteral("application/json")}};
    if (!body.is_null())
        request.body = QByteArray::fromStdString(body.dump());
    const net::HttpAnswer answer = runTask(net::send(request));
    if (answer.status >= 300)
        throw std::runtime_error("control " + path.toStdString() + " answered " + std::to_string(answer.status));
    if (answer.body.isEmpty())
        return nullptr;
    return nlohmann::ordered_json::parse(answer.body.toStdString(), nullptr, false);
}

QByteArray CaptureServer::Request::header(const QByteArray &lowerName) const
{
    for (const auto &[name, value] : headers)
        if (name == lowerName)
            return value;
    return {};
}

bool CaptureServer::Request::hasHeader(const QByteArray &lowerName) const
{
    for (const auto &entry : headers)
        if (entry.first == lowerName)
            return true;
    return false;
}

CaptureServer::CaptureServer()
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
                Request request;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                const QList<QByteArray> first = lines.front().trimmed().split(' ');
                request.method = first.value(0);
                request.target = first.value(1);
                qsizetype length = 0;
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const QByteArray line = lines[i].trimmed();
                    const qsizetype colon = line.indexOf(':');
                    if (colon < 0)
                        continue;
                    const QByteArray name = line.left(colon).trimmed().toLower();
                    const QByteArray value = line.mid(colon + 1).trimmed();
                    request.headers.append({name, value});
                    if (name == "content-length")
                        length = value.toLongLong();
                }
                if (buffer->size() < end + 4 + length)
                    return;
                request.body = buffer->mid(end + 4, length);
                m_requests.append(request);
                buffer->clear();
                const QByteArray body = R"({"status":200,"data":null})";
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString CaptureServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + path;
}

} // namespace tovra::test
