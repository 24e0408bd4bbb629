#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/device_helper.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "core/registry/container.h"
#include "e2e_sandbox_app.h"
#include "platform/api/api_manager_v2.h"
#include "platform/cache/cache_service.h"
#include "platform/identity/identity_client.h"
#include "platform/platform_clients.h"
#include "sandbox_server.h"
#include "shared/config/config.h"
#include "shared/config/flavor.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

namespace tovra::test {
namespace {

/// The start-up sequence twice against the sandbox, as two runs of the application would do it.
class StartupE2E : public SandboxAppTest
{};

TEST_F(StartupE2E, FirstStartOpensTheWalkthroughAndASignedInReturnLoadsTheUser)
{
    std::unique_ptr<MyApp> first = startApp();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->initialRoute(), QStringLiteral("walkthrough"));
    const QString deviceId = device_helper::deviceId();
    EXPECT_FALSE(QUuid::fromString(deviceId).isNull());
    // Every backend request carries the device id and the version read at start-up.
    const APIInput::Headers headers = ApiManagerV2::shared().defaultHeader();
    const auto header = [&headers](const char *name) {
        for (const auto &pair : headers) {
            if (pair.first == QLatin1String(name))
                return pair.second;
        }
        return QString();
    };
    EXPECT_EQ(header("device-id"), deviceId);
    EXPECT_FALSE(header("app-version").isEmpty());
    EXPECT_EQ(header("app-version"), Config::appVersion());

    // The user signs in during the first run; the e-mail is cached as the login does.
    runTask(platformClients().identity->signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"),
                                                                   QStringLiteral("Tovra@2026")));
    runTask(CacheService::shared().cacheEmail(QStringLiteral("demo@tovra.vn")));
    first.reset();
    shutDownApp();

    std::unique_ptr<MyApp> second = startApp();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->initialRoute(), QStringLiteral("main_tab_bar"));
    AppChangeNotifier &appState = locator().get<AppChangeNotifier>();
    ASSERT_TRUE(appState.hasUserInfo());
    EXPECT_EQ(appState.userInfo().id, QStringLiteral("demo0000000000000000000001"));
    EXPECT_EQ(appState.userInfo().ekycStatus, account::EkycStatus::complete);
    EXPECT_GT(runTask(CacheService::shared().getLastTimeActive()), 0);
    EXPECT_EQ(device_helper::deviceId(), deviceId);
    second.reset();
}

} // namespace
} // namespace tovra::test
