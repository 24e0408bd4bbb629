#pragma once

#include "app/app_clients.h"
#include "app/locator_setup.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "core/registry/container.h"
#include "platform/net/http_transport.h"
#include "platform/platform_clients.h"
#include "sandbox_server.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/fault_proxy.h"
#include "support/run_task.h"
#include "support/shifted_clock.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace tovra::test {

/// Points every client the application builds at start-up at the in-process sandbox.
inline void pointAppAtSandbox(const sandbox::SandboxServer &server)
{
    const QString base = server.baseUrl();
    QString ws = base;
    ws.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    qputenv("TOVRA_BACKEND_URL", (base + QStringLiteral("/api/")).toUtf8());
    qputenv("TOVRA_IDENTITY_URL",
            (base + QStringLiteral("/identitytoolkit.googleapis.com/v1/")).toUtf8());
    qputenv("TOVRA_SECURETOKEN_URL",
            (base + QStringLiteral("/securetoken.googleapis.com/v1/token")).toUtf8());
    qputenv("TOVRA_DOCUMENTS_URL",
            (base + QStringLiteral("/v1/projects/tovra/databases/(default)/documents/")).toUtf8());
    qputenv("TOVRA_LISTEN_URL", (ws + QStringLiteral("/listen")).toUtf8());
    qputenv("TOVRA_STORAGE_URL", (base + QStringLiteral("/v0/b/tovra.appspot.com/o")).toUtf8());
    qputenv("TOVRA_NTP_HOST", "127.0.0.1");
    qputenv("TOVRA_NTP_PORT", QByteArray::number(server.ntpPort()));
    qputenv("TOVRA_GIF_SEARCH_URL", (base + QStringLiteral("/gifs/v1/")).toUtf8());
    qputenv("TOVRA_TOTP_TERMS_URL",
            (base + QStringLiteral("/public/smart_otp_terms.pdf")).toUtf8());
}

/// What the end of a run tears down; the feature registries go too, so that the next run in
/// this process builds its clients for its own sandbox.
/// Lets the requests still on their way end, and those their answers start, so that no load
/// resumes inside an object the shut-down has deleted: the network must stay quiet once the
/// events the last answers posted have run.
inline void finishRequestsInFlight()
{
    const auto quiet = [] {
        const auto replies = net::networkManager().findChildren<QNetworkReply *>();
        return std::none_of(replies.begin(), replies.end(),
                            [](const QNetworkReply *reply) { return reply->isRunning(); });
    };
    for (int round = 0; round < 50; ++round) {
        if (!QTest::qWaitFor(quiet, 10000))
            return;
        drainEvents(5);
        if (quiet())
            return;
    }
}

inline void shutDownApp()
{
    finishRequestsInFlight();
    runTask(resetLocator());
    locator().reset();
    releasePlatformClients();
    drainEvents();
}

/// The application against an in-process sandbox with test controls; each `startApp` is one
/// run of it over the same data folder.
class SandboxAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        ASSERT_TRUE(m_server.start()) << m_server.errorString().toStdString();
        pointAppAtSandbox(m_server);
        if (backendThroughProxy()) {
            m_proxy = std::make_unique<FaultProxy>(m_server.port());
            qputenv("TOVRA_BACKEND_URL", (m_proxy->baseUrl() + QStringLiteral("/api/")).toUtf8());
        }
        if (const int hours = machineClockOffsetHours())
            m_machineClock = std::make_unique<ShiftedClock>(qint64(hours) * 3'600'000);
    }

    void TearDown() override
    {
        shutDownApp();
        if (m_machineClock) {
            // The correction of a wrong clock must not outlive it in this process.
            m_machineClock.reset();
            Config::setTimeOffset(0);
        }
        m_proxy.reset();
    }

    /// True: the backend's "/api/" requests go through `proxy()` while identity, documents and
    /// storage stay direct.
    [[nodiscard]] virtual bool backendThroughProxy() const { return false; }
    /// Hours the machine's clock (`tovra::clock()`) runs ahead of the sandbox's, behind when
    /// negative; the application corrects it from the sandbox's time server.
    [[nodiscard]] virtual int machineClockOffsetHours() const { return 0; }
    /// The fault proxy before the backend; only with `backendThroughProxy()`.
    [[nodiscard]] FaultProxy &proxy() const
    {
        if (!m_proxy)
            throw std::logic_error("the backend goes through no proxy");
        return *m_proxy;
    }

    std::unique_ptr<MyApp> startApp()
    {
        std::unique_ptr<QWidget> root = runTask(initializeApp({m_data.path(), nullptr}));
        return std::unique_ptr<MyApp>(qobject_cast<MyApp *>(root.release()));
    }

    QTemporaryDir m_data;
    sandbox::SandboxServer m_server{sandbox::SandboxOptions{.testControls = true}};
    std::unique_ptr<FaultProxy> m_proxy;
    std::unique_ptr<ShiftedClock> m_machineClock;
};

/// Moves the sandbox's clock forward by `ms` (the server must run with test controls).
inline void shiftSandboxClock(const sandbox::SandboxServer &server, qint64 ms)
{
    net::HttpRequest shift;
    shift.method = "POST";
    shift.url = QUrl(server.baseUrl() + QStringLiteral("/__sandbox/clock"));
    shift.headers.append({QStringLiteral("content-type"), QStringLiteral("application/json")});
    shift.body = "{\"shiftMs\": " + QByteArray::number(ms) + '}';
    const net::HttpAnswer answer = runTask(net::send(std::move(shift)));
    if (answer.status != 200)
        throw std::runtime_error("sandbox clock shift answered HTTP " +
                                 std::to_string(answer.status));
}

/// Posts `body` to a test control of the sandbox (the server must run with test controls) and
/// returns its JSON answer.
inline nlohmann::ordered_json postSandboxControl(const sandbox::SandboxServer &server,
                                                 const QString &path,
                                                 const nlohmann::ordered_json &body)
{
    net::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(server.baseUrl() + path);
    request.headers.append({QStringLiteral("content-type"), QStringLiteral("application/json")});
    request.body = QByteArray::fromStdString(body.dump());
    const net::HttpAnswer answer = runTask(net::send(std::move(request)));
    if (answer.status != 200)
        throw std::runtime_error(path.toStdString() + " answered HTTP " +
                                 std::to_string(answer.status));
    return nlohmann::ordered_json::parse(answer.body.toStdString());
}

} // namespace tovra::test
