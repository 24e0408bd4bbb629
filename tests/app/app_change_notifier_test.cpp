/*
 * Tests when a session period ends and what follows from it. The date comparison is checked first
 * on plain values; the other tests drive the application state through the fixture's settable
 * clock, preferences, account and navigation. The resume tests leave a last-active time, in
 * storage, in memory or both, and then call checkAppSession(). A log-out carries on after the
 * awaited task, so tests that cause one wait for the login route. State that outlives a test, such
 * as the time offset and the injector's registration, is put back by hand.
 */
#include "app/app_change_notifier.h"

#include "app/session_period.h"
#include "app_state_fixture.h"
#include "core/notification_center.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/fake_cm_profile_repository.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/question/ui/answer_question_state.h"
#include "features/mox/data/mox_user_data.h"
#include "shared/config/config.h"

namespace tovra::test {
namespace {

QDateTime sessionUtc(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

TEST(SessionPeriod, EndsWhenTheVietnamDateDiffers)
{
    struct Case
    {
        const char *name;
        QDateTime lastActive;
        QDateTime now;
        bool ended;
    };
    // Vietnam is at UTC+7, so 01:00 and 15:00 UTC in the first case are 08:00 and 22:00 of one
    // day. The cases with an equal day number in another month or year would fail if the day alone
    // were compared.
    const Case cases[] = {
        {"same day", sessionUtc(2026, 3, 15, 1), sessionUtc(2026, 3, 15, 15), false},
        {"next day", sessionUtc(2026, 3, 14, 3), sessionUtc(2026, 3, 15, 3), true},
        {"same day of another month", sessionUtc(2026, 2, 15, 3), sessionUtc(2026, 3, 15, 3), true},
        {"same day of another year", sessionUtc(2025, 3, 15, 3), sessionUtc(2026, 3, 15, 3), true},
        // 23:30 and 00:30 in Vietnam are one UTC date but two Vietnam dates.
        {"across Vietnam midnight", sessionUtc(2026, 3, 15, 16, 30),
         sessionUtc(2026, 3, 15, 17, 30), true},
        // 00:10 and 23:00 of one Vietnam day fall on two UTC dates.
        {"one Vietnam day over two UTC dates", sessionUtc(2026, 3, 15, 17, 10),
         sessionUtc(2026, 3, 16, 16), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair is tried with `now` in Vietnam's zone and then with `lastActive` in the
        // machine's zone. Equal answers show that the instants decide, not the zone a QDateTime
        // happens to carry.
        EXPECT_EQ(
            isSessionPeriodEnded(c.lastActive, c.now.toTimeZone(datetime_helper::locationVN())),
            c.ended);
        EXPECT_EQ(isSessionPeriodEnded(c.lastActive.toLocalTime(), c.now), c.ended);
    }
}

class AppChangeNotifierTest : public AppStateTest
{};

TEST_F(AppChangeNotifierTest, ResumeOnAnotherDateConsumesTheRecordAndLogsOutToLogin)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    // A stale address that differs from the signed-in one, so the check after the log-out can tell
    // whether it was replaced.
    m_preferences->setString(QStringLiteral("KEY_CACHE_EMAIL"), QStringLiteral("old@tovra.vn"));
    m_preferences->setString(QStringLiteral("KEY_CACHE_TEST_ONLY"), QStringLiteral("[]"));
    m_preferences->setBool(QStringLiteral("KEY_BIOMETRIC_ENABLED"), true);
    appState().updateTimeInactive();
    // updateTimeInactive() is not awaited, so the test waits for the record to reach storage
    // before moving the clock.
    waitUntil([&] { return storedLastActive() > 0; });
    // The record is in seconds while the clock runs in milliseconds.
    ASSERT_EQ(storedLastActive(), kNowMs / 1000);

    // Exactly 24 hours later is the same time of day on the next Vietnam date.
    m_clock.setNow(kNowMs + 24 * 3600 * 1000);
    runTask(appState().checkAppSession());
    // Zero stands for no record here: the check takes the stored time away as well as the one in
    // memory, so a later resume cannot judge by it again.
    EXPECT_EQ(storedLastActive(), 0);
    EXPECT_FALSE(appState().lastActiveTime().has_value());

    waitUntil([&] { return topRoute() == QStringLiteral("login"); });
    EXPECT_EQ(topRoute(), QStringLiteral("login"));
    // A count of one shows that login is the sole route, with no earlier page beneath it to go
    // back to.
    EXPECT_EQ(m_navigation->routeCount(), 1);
    EXPECT_EQ(m_navigation->loadingCount(), 0);
    EXPECT_EQ(m_account->logOutCalls, 1);
    // The e-mail of the user who was signed in is kept; what the keep-list does not name goes.
    EXPECT_EQ(m_preferences->getString(QStringLiteral("KEY_CACHE_EMAIL")),
              QStringLiteral("demo@tovra.vn"));
    EXPECT_FALSE(m_preferences->contains(QStringLiteral("KEY_CACHE_TEST_ONLY")));
    EXPECT_TRUE(m_preferences->contains(QStringLiteral("KEY_BIOMETRIC_ENABLED")));
}

TEST_F(AppChangeNotifierTest, ResumeOnTheSameDateOrWithoutARecordKeepsTheUserSignedIn)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    // Neither pass calls updateTimeInactive(), so no pause time is in memory and the stored
    // record, or its absence, decides alone.
    for (const std::optional<qint64> record :
         {std::optional<qint64>(vietnamSeconds(2026, 3, 15, 1)), std::optional<qint64>()}) {
        if (record)
            storeLastActive(*record);
        runTask(appState().checkAppSession());
        // Pending work is finished first, so that a log-out started late would still show up in
        // the counts below.
        waitForLoadsToEnd();
        EXPECT_EQ(storedLastActive(), 0);
        EXPECT_EQ(m_account->logOutCalls, 0);
        EXPECT_EQ(m_navigation->routeCount(), 0);
    }
}

TEST_F(AppChangeNotifierTest, InMemoryActivityFromAPauseDecidesTheResume)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    // Leaves the time both in memory and in storage; the next step removes the stored one.
    appState().updateTimeInactive();
    // The record is gone (another resume took it); the pause time in memory still counts.
    runTask(CacheService::shared().clearLastTimeActive());
    m_clock.setNow(kNowMs + 18 * 3600 * 1000); // 04:00 the next Vietnam day
    runTask(appState().checkAppSession());
    // The log-out goes on to the login page; a test that left before it got there would leave
    // its reset running into the next test of the process.
    waitUntil([&] { return topRoute() == QStringLiteral("login"); });
    EXPECT_EQ(m_account->logOutCalls, 1);
}

TEST_F(AppChangeNotifierTest, TheTimeServersOffsetNeverEndsAPeriodOnItsOwn)
{
    // A device clock 20 hours behind the server's: the offset arrives between the activity's
    // record and the next start's check, or was known at the record and not yet at the check.
    struct Case
    {
        const char *name;
        qint64 offsetWhenWritten;
        qint64 offsetWhenChecked;
    };
    // The clock starts at 10:00 in Vietnam, as the 18-hour step to 04:00 above shows. Twenty hours
    // applied to just one side of the comparison would make it 06:00 of the next day and look like
    // a new date.
    const qint64 behind = 20LL * 3600 * 1000;
    for (const Case &c : {Case{"offset arrives later", 0, behind},
                          Case{"offset not yet known at the check", behind, 0}}) {
        SCOPED_TRACE(c.name);
        signIn(QStringLiteral("demo@tovra.vn"));
        Config::setTimeOffset(c.offsetWhenWritten);
        appState().updateTimeInactive();
        waitUntil([&] { return storedLastActive() > 0; });
        Config::setTimeOffset(c.offsetWhenChecked);
        const bool ended = runTask(appState().isExpiredSession());
        // The offset is static and shared by the whole process, so it goes back to zero before the
        // next case or test.
        Config::setTimeOffset(0);
        EXPECT_FALSE(ended);
        // Without this the next round's wait would be satisfied at once by the old record.
        runTask(CacheService::shared().clearLastTimeActive());
    }
}

TEST_F(AppChangeNotifierTest, WithoutASignedInUserNothingIsRecordedAndThePeriodHasEnded)
{
    storeLastActive(vietnamSeconds(2026, 3, 15, 1));
    EXPECT_TRUE(runTask(appState().isExpiredSession()));
    appState().updateTimeInactive();
    runTask(appState().checkAppSession());
    // The unchanged value shows both that the pause wrote nothing over the record and that the
    // check did not consume it.
    EXPECT_EQ(storedLastActive(), vietnamSeconds(2026, 3, 15, 1));
    EXPECT_FALSE(appState().lastActiveTime().has_value());
}

TEST_F(AppChangeNotifierTest, FetchUserDataHandsTheUserToTheCommunityAndTheContest)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    // The "mx" entry is what should mark the user as registered for the contest.
    m_account->userInfo = {{"id", "user-1"},
                           {"ekyc_status", "complete"},
                           {"code", "USER1"},
                           {"feature_registrations", {"mx"}}};
    community::communityInjector().registerLazySingleton<community::CmProfileRepository>([] {
        // The profile's id differs from the account's, so the checks below can tell the community
        // profile from the user info handed over with it.
        auto repository = std::make_unique<community::test_fakes::FakeCmProfileRepository>();
        repository->myProfile =
            community::CmProfile::fromMap({{"id", "cm-1"}, {"nickname", "demo"}});
        return repository;
    });

    runTask(appState().fetchUserData());

    EXPECT_TRUE(appState().userInfo().isMxRegistrations());
    EXPECT_TRUE(mox::moxUser().hasRegistered());
    // Stops the test here if there is no profile, since the next line dereferences it.
    ASSERT_TRUE(community::cmUser().profile().has_value());
    EXPECT_EQ(community::cmUser().profile()->id, QStringLiteral("cm-1"));
    EXPECT_EQ(community::cmUser().userInfo()->id, QStringLiteral("user-1"));

    // Logging out clears the community's user; the contest flag and the repository registration
    // are then reset by hand, so later tests do not meet this user's values.
    runTask(appState().logoutFirstIfNeed());
    EXPECT_FALSE(community::cmUser().userInfo().has_value());
    mox::moxUser().setHasRegistered(false);
    community::communityInjector().registerLazySingleton<community::CmProfileRepository>(
        [] { return std::make_unique<community::test_fakes::FakeCmProfileRepository>(); });
}

TEST_F(AppChangeNotifierTest, LogoutForgetsWhatTheVerificationFlowKeptForTheUser)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    ekyc::setIsFromCongratulationFinish(true);
    // The answers are kept by user id, so asking again with the same id after the log-out shows
    // whether they were dropped.
    ekyc::answerQuestionState(QStringLiteral("user-1"))
        ->mapChoosedAnswer.insert(QStringLiteral("q1"), QStringLiteral("Có"));

    ASSERT_TRUE(runTask(appState().logout()));

    EXPECT_EQ(m_account->logOutCalls, 1);
    EXPECT_FALSE(ekyc::isFromCongratulationFinish());
    EXPECT_TRUE(ekyc::answerQuestionState(QStringLiteral("user-1"))->mapChoosedAnswer.isEmpty())
        << "the next user of this machine starts the questionnaire afresh";
    // The rest of the log-out runs after its task has returned, so the route is waited for before
    // it is checked.
    waitUntil([&] { return topRoute() == QStringLiteral("login"); });
    EXPECT_EQ(topRoute(), QStringLiteral("login"));
}

TEST_F(AppChangeNotifierTest, OnlyTheFirstFirstWidgetMessageIsForwarded)
{
    int loaded = 0;
    const rx::Subscription subscription =
        appState().firstScreenLoadedStream().listen([&loaded](bool) { ++loaded; });
    NotificationCenter::post(QStringLiteral("did_finish_load_first_widget"));
    NotificationCenter::post(QStringLiteral("did_finish_load_first_widget"));
    // Events are drained before the count is read, so that a second message forwarded late would
    // be counted too.
    drainEvents(5);
    EXPECT_EQ(loaded, 1);
}

} // namespace
} // namespace tovra::test
