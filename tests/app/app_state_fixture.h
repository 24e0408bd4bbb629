/*
 * Builds surroundings in which the application state runs without a server or a platform key
 * store. SetUp puts the cache over a temporary folder, fills the registry, gives the navigator a
 * host widget and registers a notifier that works on a fake account. The test and that fake share
 * one account record: the test sets the sign-in state and failures in it and reads the call
 * counters back.
 */
#pragma once

#include "app/app_account.h"
#include "app/app_change_notifier.h"
#include "app/locator_setup.h"
#include "core/registry/container.h"
#include "core/registry/load_in_flight.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/login_navigator.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/secure_store.h"
#include "shared/config/flavor.h"
#include "shared/datetime/datetime_helper.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "widgets/navigation/navigation_service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tovra::test {

class MemorySecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // Tells a missing key from a stored empty text; value() alone would return an empty
        // QString for both.
        if (!m_values.contains(key))
            co_return std::nullopt;
        co_return m_values.value(key);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        m_values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        m_values.remove(key);
        co_return;
    }

private:
    QHash<QString, QString> m_values;
};

/// The identity user and the user repository, as the application state sees them.
struct FakeAccountState
{
    bool signedIn = false;
    std::optional<QString> email;
    nlohmann::ordered_json userInfo = {
        {"id", "user-1"}, {"ekyc_status", "complete"}, {"code", "USER1"}};
    // Makes getUserInfo() throw. The call is counted before the throw, so userInfoCalls includes
    // failed loads.
    bool failUserInfo = false;
    int userInfoCalls = 0;
    int logOutCalls = 0;
    int tokenRefreshes = 0;
};

class FakeAccount final : public AppAccount
{
public:
    explicit FakeAccount(std::shared_ptr<FakeAccountState> state) : m_state(std::move(state)) {}

    bool isSignedIn() const override { return m_state->signedIn; }
    std::optional<QString> currentEmail() const override
    {
        // The e-mail stays in the record after logOut() but is hidden while signed out, so setting
        // signedIn again brings the same address back.
        return m_state->signedIn ? m_state->email : std::nullopt;
    }
    QCoro::Task<nlohmann::ordered_json> getUserInfo() override
    {
        ++m_state->userInfoCalls;
        if (m_state->failUserInfo)
            throw std::runtime_error("user info failed");
        co_return m_state->userInfo;
    }
    QCoro::Task<> logOut() override
    {
        ++m_state->logOutCalls;
        m_state->signedIn = false;
        co_return;
    }
    QCoro::Task<> refreshIdToken() override
    {
        ++m_state->tokenRefreshes;
        co_return;
    }

private:
    std::shared_ptr<FakeAccountState> m_state;
};

/// The application state over a fake account, real preferences in a temporary folder, the real
/// registry and a navigator in a hidden host widget. Time stands still at 10:00 Vietnam time
/// on 15 March 2026 unless a test moves it.
class AppStateTest : public ::testing::Test
{
protected:
    static constexpr qint64 kNowMs = 1'773'543'600'000; // 2026-03-15T03:00:00Z

    void SetUp() override
    {
        // The flavor belongs to the whole process, so one that is already set is kept and only a
        // missing one becomes prod.
        if (!appFlavor())
            setAppFlavor(FlavorType::prod);
        ASSERT_TRUE(m_folder.isValid());
        m_preferences = std::make_shared<PreferenceStore>(m_folder.path());
        CacheService::shared().install(m_preferences, std::make_shared<MemorySecureStore>());
        CacheService::shared().setVietnamNow([] { return datetime_helper::getVNTimeNow(); });
        runTask(setupLocator());
        m_host.resize(375, 812);
        m_navigation = dynamic_cast<NavigationService *>(&locator().get<NavigationServiceType>());
        m_navigation->setAnimationsEnabled(false);
        m_navigation->setHost(&m_host);
        // The factory captures its own share of the record instead of the fixture, because the
        // registry is global and may keep the factory after this test. The fake it builds then
        // counts in the same record the test reads.
        const std::shared_ptr<FakeAccountState> account = m_account;
        locator().registerLazySingleton<AppChangeNotifier>([account] {
            return std::make_unique<AppChangeNotifier>(
                authentication::authenticationInjector().get<authentication::LoginNavigator>(),
                locator().get<NavigationServiceType>(), std::make_unique<FakeAccount>(account));
        });
    }

    void TearDown() override
    {
        // The notifier goes first, while the navigator it was given still has its host. The host
        // is then detached because m_host is destroyed with the fixture, and the last step runs
        // events that are still queued.
        locator().resetLazySingleton<AppChangeNotifier>();
        m_navigation->setHost(nullptr);
        drainEvents();
    }

    // The notifier is registered lazily, so the account and preferences can still be prepared
    // between SetUp and the first call.
    AppChangeNotifier &appState() { return locator().get<AppChangeNotifier>(); }

    void signIn(const QString &email)
    {
        m_account->signedIn = true;
        m_account->email = email;
    }

    /// Seconds since the epoch of a Vietnam wall-clock time.
    static qint64 vietnamSeconds(int year, int month, int day, int hour = 12)
    {
        // With hour 8 on 15 March 2026 this gives 1,773,536,400, which is 7,200 seconds before
        // kNowMs / 1000, the fixture's 10:00.
        return QDateTime(QDate(year, month, day), QTime(hour, 0), datetime_helper::locationVN())
            .toSecsSinceEpoch();
    }

    void storeLastActive(qint64 seconds)
    {
        runTask(CacheService::shared().cacheLastTimeActive(seconds));
    }
    [[nodiscard]] qint64 storedLastActive()
    {
        // The tests read 0 as "no activity recorded", both before anything is stored and after the
        // record is cleared.
        return runTask(CacheService::shared().getLastTimeActive());
    }

    [[nodiscard]] std::optional<QString> topRoute() const
    {
        const int count = m_navigation->routeCount();
        // The last index is the top of the stack. routeName() is itself optional, so an empty
        // result need not mean that there are no routes.
        return count == 0 ? std::nullopt : m_navigation->routeName(count - 1);
    }

    /// Lets background work (timers, deferred deliveries) run until `done` or a time-out.
    static void waitUntil(const std::function<bool()> &done, int timeoutMs = 3000)
    {
        (void)QTest::qWaitFor(done, timeoutMs);
    }

    /// Lets the loads under way end. A sign-out is one from its start to its end, so a check
    /// that none happened needs no wait for one to show.
    static void waitForLoadsToEnd()
    {
        // A time-out fails the test but returns only from this helper; the caller goes on with its
        // next line.
        ASSERT_TRUE(QTest::qWaitFor([] { return LoadInFlight::count() == 0; }, 5000))
            << LoadInFlight::count() << " loads still in flight";
    }

    // Declared first, so the time is already fixed when the other members are built and stays
    // fixed until they are destroyed.
    FakeClock m_clock{kNowMs};
    QTemporaryDir m_folder;
    std::shared_ptr<PreferenceStore> m_preferences;
    std::shared_ptr<FakeAccountState> m_account = std::make_shared<FakeAccountState>();
    QWidget m_host;
    // Borrowed from the registry, which owns the service; SetUp looks it up anew each time.
    NavigationService *m_navigation = nullptr;
};

} // namespace tovra::test
