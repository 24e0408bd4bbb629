/*
 * Checks which page the application opens first and what happens to the user on the way there. A
 * table of cases varies the cached e-mail, the sign-in state and the last recorded activity, then
 * compares the route, the user data, the sign-out count and the stored activity. A separate test
 * covers user data that fails to load.
 */
#include "app/first_route.h"

#include "app_state_fixture.h"

namespace tovra::test {
namespace {

class FirstRouteTest : public AppStateTest
{};

struct FirstRouteCase
{
    const char *name;
    const char *cachedEmail;
    bool signedIn;
    // Without a value no activity is stored at all, which is a different case from an old record.
    std::optional<qint64> lastActive;
    const char *route;
    bool userDataLoaded;
    bool signedOutInBackground;
};

TEST_F(FirstRouteTest, ChoosesTheFirstRouteFromTheCachedEmailAndTheSignInPeriod)
{
    // 08:00, two hours before the fixture's clock, so the activity falls on the same Vietnam day.
    const qint64 today = vietnamSeconds(2026, 3, 15, 8);
    const FirstRouteCase cases[] = {
        {"no e-mail, signed in", "", true, std::nullopt, "walkthrough", false, true},
        {"no e-mail, signed out", "", false, std::nullopt, "walkthrough", false, false},
        {"e-mail, signed out", "demo@tovra.vn", false, std::nullopt, "login", false, false},
        {"e-mail, signed in, no record", "demo@tovra.vn", true, std::nullopt, "main_tab_bar", true,
         false},
        {"e-mail, signed in, active today", "demo@tovra.vn", true, today, "main_tab_bar", true,
         false},
        {"e-mail, signed in, active yesterday", "demo@tovra.vn", true, vietnamSeconds(2026, 3, 14),
         "login", false, true},
        // Same day of the month, a month earlier: the period has ended all the same.
        {"e-mail, signed in, active a month ago", "demo@tovra.vn", true,
         vietnamSeconds(2026, 2, 15), "login", false, true},
    };
    for (const FirstRouteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is already set up when the loop starts, so each row closes the previous
        // set-up and opens a new one, which gives it a new notifier. The record and the
        // preferences are emptied in between because both outlast TearDown. The last row is closed
        // by the framework's own TearDown.
        TearDown();
        *m_account = FakeAccountState();
        m_preferences->clear();
        SetUp();
        if (c.signedIn)
            signIn(QStringLiteral("demo@tovra.vn"));
        if (QString::fromLatin1(c.cachedEmail).size() > 0)
            runTask(CacheService::shared().cacheEmail(QString::fromLatin1(c.cachedEmail)));
        if (c.lastActive)
            storeLastActive(*c.lastActive);

        const QString route = runTask(chooseFirstRoute(appState()));
        // The route can come back before the sign-out has run, so rows that expect one wait for
        // its call. The other rows pass at once.
        waitUntil([&] { return !c.signedOutInBackground || m_account->logOutCalls > 0; });

        EXPECT_EQ(route, QString::fromLatin1(c.route));
        EXPECT_EQ(appState().hasUserInfo(), c.userDataLoaded);
        EXPECT_EQ(m_account->userInfoCalls, c.userDataLoaded ? 1 : 0);
        EXPECT_EQ(m_account->logOutCalls, c.signedOutInBackground ? 1 : 0);
        if (c.userDataLoaded) {
            EXPECT_EQ(appState().userInfo().id, QStringLiteral("user-1"));
            // Loading the user data records the activity.
            EXPECT_EQ(storedLastActive(), kNowMs / 1000);
        }
        if (c.signedOutInBackground) {
            // The row for yesterday stored a time, so 0 shows that the sign-out cleared it. The
            // first row caches no e-mail itself, but the account's address is expected in the
            // cache there too.
            EXPECT_EQ(storedLastActive(), 0);
            // The quiet sign-out neither clears the preferences nor navigates.
            EXPECT_EQ(runTask(CacheService::shared().getCacheEmail()),
                      QStringLiteral("demo@tovra.vn"));
            EXPECT_EQ(m_navigation->routeCount(), 0);
        }
    }
}

TEST_F(FirstRouteTest, AFailedUserDataLoadStillOpensTheMainTabBarWithTheExceptionDialog)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    runTask(CacheService::shared().cacheEmail(QStringLiteral("demo@tovra.vn")));
    m_account->failUserInfo = true;

    EXPECT_EQ(runTask(chooseFirstRoute(appState())), QStringLiteral("main_tab_bar"));
    EXPECT_FALSE(appState().hasUserInfo());
    ASSERT_EQ(m_navigation->routeCount(), 1);
    EXPECT_EQ(m_navigation->routeKind(0), RouteKind::Dialog);
    // Only a successful load records activity, so the failed one leaves no time behind.
    EXPECT_EQ(storedLastActive(), 0);
}

} // namespace
} // namespace tovra::test
