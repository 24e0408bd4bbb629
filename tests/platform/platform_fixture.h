#pragma once

#include "sandbox_server.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <memory>

namespace tovra::test {

/// A sandbox on a free port with its test controls, plus small helpers to drive them.
struct SandboxFixture
{
    SandboxFixture();
    ~SandboxFixture();

    [[nodiscard]] QString url(const QString &path) const { return server->baseUrl() + path; }
    [[nodiscard]] QString identityUrl() const
    {
        return url(QStringLiteral("/identitytoolkit.googleapis.com/v1/"));
    }
    [[nodiscard]] QString secureTokenUrl() const
    {
        return url(QStringLiteral("/securetoken.googleapis.com/v1/token"));
    }
    [[nodiscard]] QString documentsUrl() const
    {
        return url(QStringLiteral("/v1/projects/tovra/databases/(default)/documents"));
    }
    [[nodiscard]] QString listenUrl() const
    {
        return QStringLiteral("ws://127.0.0.1:%1/listen").arg(server->port());
    }
    /// POSTs a JSON body to a test control and returns the answer's JSON (null when empty).
    nlohmann::ordered_json control(const QByteArray &method, const QString &path,
                                   const nlohmann::ordered_json &body);
    void script(const nlohmann::ordered_json &script)
    {
        control("POST", QStringLiteral("/__sandbox/script"), script);
    }
    /// Stops the server and starts it again on the same port and data folder.
    void restart();

    QTemporaryDir dataDir;
    std::unique_ptr<sandbox::SandboxServer> server;
};

} // namespace tovra::test
