/*
 * Checks in one test that two fixture options take effect together: backend requests travel
 * through the recording proxy, and the machine's clock runs nine hours behind while business time
 * stays right. The overrides hand the options to the base fixture; the test then signs in, sends
 * one request, reads what the proxy recorded and compares the clocks.
 */
#include "core/clock.h"
#include "e2e_sandbox_app.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/identity/identity_client.h"
#include "platform/platform_clients.h"
#include "shared/datetime/datetime_helper.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tovra::test {
namespace {

/// The application behind the fault proxy on a machine whose clock is nine hours behind.
class BehindProxyE2E : public SandboxAppTest
{
protected:
    bool backendThroughProxy() const override { return true; }
    int machineClockOffsetHours() const override { return -9; }
};

TEST_F(BehindProxyE2E, OnlyTheBackendPassesTheProxyAndBusinessTimeIsTheServers)
{
    std::unique_ptr<MyApp> app = startApp();
    ASSERT_NE(app, nullptr);
    runTask(platformClients().identity->signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"),
                                                                   QStringLiteral("Tovra@2026")));
    runTask(ApiManagerV2::shared().request(
        APIInput(Config::baseUrl() + QStringLiteral("community/posts/trend"), HTTPMethodAPI::get)));
    // Exactly one match is expected, so a repeated send of this route fails here, before the list
    // is indexed.
    const QList<FaultProxy::Request> trend = proxy().requests("GET", "/api/community/posts/trend");
    ASSERT_EQ(trend.size(), 1);
    EXPECT_TRUE(trend[0].header("authorization").startsWith("Bearer "));
    // The sign-in above ran first, so had it passed the proxy, its path would turn up here without
    // the `/api/` prefix.
    for (const FaultProxy::Request &request : proxy().requests())
        EXPECT_TRUE(request.path.startsWith("/api/")) << request.target.toStdString();

    // The offset is -9 * 3,600,000 = -32,400,000 ms, give or take a minute.
    EXPECT_NEAR(double(clock().nowMs() - QDateTime::currentMSecsSinceEpoch()), -9 * 3'600'000.0,
                60'000);
    const auto businessTimeOff = [] {
        return std::llabs(datetime_helper::getVNTimeNow().toMSecsSinceEpoch() -
                          QDateTime::currentMSecsSinceEpoch());
    };
    // Polled, since the correction may come some time after the start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return businessTimeOff() < 5'000; }, 10'000))
        << "Vietnam time is " << businessTimeOff() << " ms off the server's";
    app.reset();
}

} // namespace
} // namespace tovra::test
