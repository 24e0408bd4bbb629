/*
 * Runs the sandbox server inside the test process and sends its test controls over HTTP through
 * net::send. A server that cannot start throws, so a test fails at once instead of running without
 * one.
 */
#include "platform_fixture.h"

#include "platform/net/http_transport.h"
#include "support/run_task.h"

#include <stdexcept>

namespace tovra::test {

SandboxFixture::SandboxFixture()
{
    server = std::make_unique<sandbox::SandboxServer>(sandbox::SandboxOptions{
        .port = 0, .ntpPort = 0, .dataDir = dataDir.path(), .testControls = true});
    if (!server->start())
        throw std::runtime_error("sandbox: " + server->errorString().toStdString());
}

SandboxFixture::~SandboxFixture()
{
    server->stop();
}

void SandboxFixture::restart()
{
    // Read before the server goes, so that addresses handed out earlier stay valid after the
    // restart.
    const quint16 port = server->port();
    server->stop();
    // The old server is destroyed before the new one takes over its port and data folder.
    server.reset();
    server = std::make_unique<sandbox::SandboxServer>(sandbox::SandboxOptions{
        .port = port, .ntpPort = 0, .dataDir = dataDir.path(), .testControls = true});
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
    // Passing nullptr sends no body, as GET controls do.
    if (!body.is_null())
        request.body = QByteArray::fromStdString(body.dump());
    const net::HttpAnswer answer = runTask(net::send(request));
    // Failures throw here, so callers need not check a status.
    if (answer.status >= 300)
        throw std::runtime_error("control " + path.toStdString() + " answered " +
                                 std::to_string(answer.status));
    if (answer.body.isEmpty())
        return nullptr;
    // With exceptions turned off, a body that is not JSON gives a discarded value.
    return nlohmann::ordered_json::parse(answer.body.toStdString(), nullptr, false);
}

} // namespace tovra::test
