/*
 * Sends events to a home holder and checks the states it emits, the calls it makes on the fakes
 * and the carousel record it stores. A test fills the script, starts a holder for one user, sends
 * events and then reads the script's counters or the recorded states. The script and the state
 * list outlive a single holder, so the tests that start one per case reset what they check before
 * each start.
 */
#include "home_test_fakes.h"

#include "core/notification_center.h"

namespace tovra::screens {
namespace {

using HomeBlocTest = HomeBlocFixture;

TEST(HomeBlocFirstTrade, UserStepPassesWhenItAndItsShiftByThreeShareABit)
{
    EXPECT_FALSE(HomeBloc::didTrade(0));
    EXPECT_FALSE(HomeBloc::didTrade(8)) << "8 AND 64 is 0";
    // 9 is 1001 in binary and 9 shifted left by three is 72, or 1001000, so both hold the bit
    // worth 8. With 16 added, 25 and 200 still share it.
    EXPECT_TRUE(HomeBloc::didTrade(9));
    EXPECT_TRUE(HomeBloc::didTrade(9 | 16));
}

TEST_F(HomeBlocTest, ALoadMovesTheFirstTimeStepAtMostOnePlace)
{
    struct Case
    {
        const char *name;
        account::EkycStatus status;
        FirstTimeUserStep step;
        bool depositComplete;
        // Compared as a whole list, so a surplus write fails the case just as a missing one does.
        // A verified user at ekyc whose deposit is already made must give deposit alone, not
        // deposit and then trade in the same load.
        QList<FirstTimeUserStep> writes;
    };
    using S = FirstTimeUserStep;
    using E = account::EkycStatus;
    const Case cases[] = {
        {"incomplete stays", E::incomplete, S::ekyc, false, {}},
        {"pending leaves ekyc", E::pending, S::ekyc, false, {S::deposit}},
        {"pending waits on deposit", E::pending, S::deposit, true, {}},
        {"complete leaves ekyc", E::complete, S::ekyc, true, {S::deposit}},
        {"deposit not yet made", E::complete, S::deposit, false, {}},
        {"first deposit made", E::complete, S::deposit, true, {S::trade}},
        {"trade is the backend's", E::complete, S::trade, true, {}},
        {"done is the end", E::complete, S::done, true, {}},
    };
    for (const Case &c : cases) {
        m_script.stepWrites.clear();
        m_script.depositComplete = c.depositComplete;
        m_states.clear();
        startBloc(homeTestUser(c.status, c.step));
        send(HomeLoadEvent{});
        EXPECT_EQ(m_script.stepWrites, c.writes) << c.name;
        const auto shown = statesOf<HomeFirstTimeUserState>();
        ASSERT_FALSE(shown.empty()) << c.name;
        // The fake notes the write but changes no user, so the step shown is still the one the
        // user came with.
        EXPECT_EQ(shown.back().step, c.step) << c.name << ": a write shows after a fetch";
        EXPECT_FALSE(m_bloc->isFirstTimeStepUpdateRunning()) << c.name;
    }
}

TEST_F(HomeBlocTest, AFailedStepWriteClearsTheRunningFlagSoTheNextLoadWritesAgain)
{
    m_script.failStepWrite = true;
    startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::ekyc));
    send(HomeLoadEvent{});
    // The fake appends the step before it throws, so a failed attempt counts here too.
    EXPECT_EQ(m_script.stepWrites.size(), 1);
    EXPECT_FALSE(m_bloc->isFirstTimeStepUpdateRunning());

    // A user-information step with a new step runs the update again.
    m_appUser->firstTimeStep = FirstTimeUserStep::deposit;
    m_script.depositComplete = true;
    m_script.failStepWrite = false;
    send(HomeLoadEvent{});
    // The user-information step still knows the old step and writes deposit again; the
    // user-document step then takes the new one.
    EXPECT_EQ(m_script.stepWrites,
              (QList<FirstTimeUserStep>{FirstTimeUserStep::deposit, FirstTimeUserStep::deposit,
                                        FirstTimeUserStep::trade}));
}

TEST_F(HomeBlocTest, TheCarouselIsFetchedOnceThenHandedOutFourMoreTimes)
{
    // The script's fetchedUser is left empty in this test. That does not matter, because a
    // verified user with step 9 counts as having traded and a reload does not fetch them again.
    startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
    send(HomeLoadEvent{});
    EXPECT_EQ(m_script.carouselFetches, 1);
    EXPECT_EQ(storedCarousel()["used"], 1);
    // The stored time has day, month, hour and minute, but no year.
    EXPECT_EQ(storedCarousel()["fetched_at"], "15/12 09:30");
    // HomeJson keeps its keys in insertion order and compares them in that order, so this pins the
    // sequence of the fields as well as their values. The campaign's title is not part of the
    // record.
    EXPECT_EQ(storedCarousel()["items"][0], (HomeJson{{"id", "c1"},
                                                      {"small_image", ""},
                                                      {"redirect_to", HomeJson::object()},
                                                      {"call_to_action", HomeJson::object()},
                                                      {"metadata", HomeJson::object()}}));
    // The load was the first use, so these four reloads raise the count from 2 to 5. The reload
    // after the loop finds 5, fetches again and starts a new record at 1.
    for (int used = 2; used <= 5; ++used) {
        send(HomeReloadEvent{});
        EXPECT_EQ(m_script.carouselFetches, 1) << used;
        EXPECT_EQ(storedCarousel()["used"], used);
    }
    send(HomeReloadEvent{});
    EXPECT_EQ(m_script.carouselFetches, 2) << "a record used 5 times is fetched again";
    EXPECT_EQ(storedCarousel()["used"], 1);
    const auto shown = statesOf<HomeCampaignsCasouselState>();
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(shown.back().isWaiting);
    EXPECT_EQ(shown.back().campaigns.size(), 1);
}

TEST_F(HomeBlocTest, ACarouselAnswerWithTotalZeroShowsNoCampaigns)
{
    // The answer still carries one campaign beside its total of 0, so the empty list expected
    // below follows from the total and not from missing items.
    m_script.carousel = homeTestCarousel(0);
    startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
    send(HomeLoadEvent{});
    const auto shown = statesOf<HomeCampaignsCasouselState>();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_TRUE(shown.front().isWaiting);
    EXPECT_EQ(shown.back(), (HomeCampaignsCasouselState{false, {}}));
}

TEST_F(HomeBlocTest, AnUnreadableCarouselRecordCountsAsNone)
{
    // Three ways to be unreadable: text that is no JSON, JSON that is an array instead of an
    // object, and an object whose total is text instead of a number.
    for (const char *stored : {"not json {", "[1, 2]", "{\"total\": \"many\"}"}) {
        m_script.carouselFetches = 0;
        m_states.clear();
        // Written before the holder starts, and over the good record that the previous pass left
        // behind.
        m_preferences->setString(QStringLiteral("KEY_CACHE_CAROUSEL"), QString::fromUtf8(stored));
        startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
        send(HomeLoadEvent{});
        EXPECT_EQ(m_script.carouselFetches, 1) << stored;
        EXPECT_EQ(storedCarousel()["used"], 1) << stored;
        const auto shown = statesOf<HomeCampaignsCasouselState>();
        ASSERT_FALSE(shown.empty()) << stored;
        EXPECT_FALSE(shown.back().isWaiting) << stored << ": the load went on";
    }
}

TEST_F(HomeBlocTest, AFailedReloadEndsThePullToRefresh)
{
    // An unverified user is needed here: for a verified trader the reload would skip the user
    // fetch, and the scripted failure would not be met.
    startBloc(homeTestUser(account::EkycStatus::incomplete, FirstTimeUserStep::ekyc));
    send(HomeLoadEvent{});
    m_script.failUserFetch = true;
    m_bloc->refreshController().requestRefresh();
    ASSERT_TRUE(m_bloc->refreshController().isRefresh());
    send(HomeReloadEvent{});
    EXPECT_FALSE(m_bloc->refreshController().isRefresh());
    EXPECT_EQ(m_bloc->refreshController().headerStatus(), RefreshStatus::failed);

    m_script.failUserFetch = false;
    // The controller still shows the failure, so a new request is made before the reload that is
    // to end as completed.
    m_bloc->refreshController().requestRefresh();
    send(HomeReloadEvent{});
    EXPECT_EQ(m_bloc->refreshController().headerStatus(), RefreshStatus::completed);
}

TEST_F(HomeBlocTest, AReloadFetchesTheUserUntilVerifiedAndTraded)
{
    struct Case
    {
        const char *name;
        account::UserInfoV2 held;
        int fetches;
    };
    const Case cases[] = {
        {"verified trader", homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9),
         0},
        {"user step 8 has not traded",
         homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::trade, 8), 1},
        {"not verified", homeTestUser(account::EkycStatus::pending, FirstTimeUserStep::deposit, 9),
         1},
    };
    for (const Case &c : cases) {
        m_script.userFetches = 0;
        m_script.fetchedUser = c.held;
        // The fetched user differs from the held one in this field at most. In the last case the
        // held step is deposit, so showing trade proves that the fetched user reached both the
        // state and the application.
        m_script.fetchedUser.firstTimeStep = FirstTimeUserStep::trade;
        m_states.clear();
        startBloc(c.held);
        send(HomeLoadEvent{});
        send(HomeReloadEvent{});
        // The count spans the load and the reload, so a load that fetched the user as well would
        // give 2.
        EXPECT_EQ(m_script.userFetches, c.fetches) << c.name;
        if (c.fetches) {
            EXPECT_EQ(statesOf<HomeFirstTimeUserState>().back().step, FirstTimeUserStep::trade)
                << c.name;
            EXPECT_EQ(m_appUser->firstTimeStep, FirstTimeUserStep::trade)
                << c.name << ": the application holds the fetched user";
        }
        // The watch list is refreshed even for the verified trader, where no user is fetched.
        EXPECT_FALSE(statesOf<HomeRefreshWatchListState>().empty()) << c.name;
    }
}

TEST_F(HomeBlocTest, APendingOrderResultMarksTheFirstTradeOnce)
{
    const auto result = [](const char *status) {
        buysell::NotificationMsg msg;
        msg.referType = QStringLiteral("Buy");
        msg.data = {{QStringLiteral("status"), QString::fromLatin1(status)}};
        return msg;
    };
    // Two results come with another status than Pending, one before it and one after, and the
    // trade is still marked a single time.
    m_script.orderResults = {result("Error"), result("Pending"), result("Filled")};
    startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::trade, 8));
    send(HomeLoadEvent{});
    EXPECT_EQ(m_script.markedTrades, 1);

    m_script.markedTrades = 0;
    m_script.orderResults = {result("Error"), result("Created")};
    startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::trade, 8));
    send(HomeLoadEvent{});
    EXPECT_EQ(m_script.markedTrades, 0);
}

TEST_F(HomeBlocTest, WatchListMessagesAndAwardsReachTheHome)
{
    startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
    send(HomeLoadEvent{});
    // Drops the states of the load, so that the count below covers just the two posts.
    m_states.clear();
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    test::drainEvents(10);
    EXPECT_EQ(statesOf<HomeRefreshWatchListState>().size(), 1U) << "the same state counts once";

    promotion::AwardsResponse awards;
    awards.total = 3;
    m_script.awards.add(awards);
    // Read without running the event loop first: a value added to the awards stream reaches the
    // state at once.
    EXPECT_EQ(statesOf<HomeAwardsNumberState>().back().awardsResponse.total, 3);
    m_script.awards.addError(std::make_exception_ptr(std::runtime_error("awards failed")));
    EXPECT_EQ(m_bloc->state(), HomeState(HomeLoadState{true}));
}

TEST_F(HomeBlocTest, ATapWhileTheLoadWaitsIsServedAfterIt)
{
    // Must exist before the load starts, because the slow savings plans wait on this clock.
    test::FakeClock clock;
    m_script.slowSavings = true;
    startBloc(homeTestUser(account::EkycStatus::complete, FirstTimeUserStep::done, 9));
    // Uses add() instead of send(), which would run events after each one. All three events are
    // queued before the load gets to its wait.
    m_bloc->add(HomeLoadEvent{});
    m_bloc->add(HomeToAwardEvent{});
    m_bloc->add(HomeOnTapCampaignOnCarouselEvent{homeTestCarousel(1).items.front()});
    test::drainEvents(3);
    EXPECT_TRUE(m_script.opened.isEmpty()) << "the load still waits for the savings plans";
    clock.advance(std::chrono::milliseconds(kHomeTestSavingsMs));
    test::drainEvents(10);
    // The list is compared in order, so the taps must be served in the order they were added.
    EXPECT_EQ(m_script.opened, (QStringList{QStringLiteral("award"), QStringLiteral("c1")}));
    EXPECT_FALSE(statesOf<HomeCampaignsCasouselState>().back().isWaiting)
        << "the load ended before the taps";
}

} // namespace
} // namespace tovra::screens
