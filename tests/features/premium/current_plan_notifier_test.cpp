/*
 * Checks how the plan page's notifier loads the plans, debounces the subscribe tap and deals with
 * an answered, refused, cut-off or late subscription. Time comes from a fake clock: a test calls
 * subscribeTier(), advances the clock past the debounce and calls settle() to run the work this
 * releases. The fake backend, the recorded navigation, the token refresh and the didUpdateProfile
 * listener write to one journal, which makes the order between them checkable. A dialog's retry is
 * run through lastDialogAction().
 */
#include "premium_fakes.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/premium/ui/current_plan_notifier.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "widgets/lists/refresh_controller.h"

#include <gtest/gtest.h>

namespace tovra::premium {
namespace {

using namespace std::chrono_literals;

class CurrentPlanNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        backend->journal = &journal;
        NotificationCenter::subscribe(QStringLiteral("didUpdateProfile"), this,
                                      [this](const QVariant &) { journal << "didUpdateProfile"; });
    }
    void TearDown() override
    {
        // The handler captures the fixture, so it has to be removed before the fixture is
        // destroyed.
        NotificationCenter::unsubscribe(QStringLiteral("didUpdateProfile"), this);
    }

    // The repository is a thin wrapper over the shared backend, so a test can still change the
    // answers after the notifier has taken the repository.
    std::unique_ptr<CurrentPlanNotifier> makeNotifier()
    {
        return std::make_unique<CurrentPlanNotifier>(CurrentPlanNotifier::Dependencies{
            .navigator = navigator,
            .repository = std::make_unique<FakePremiumRepository>(backend),
            .navigation = navigation,
            .refreshIdToken = [this]() -> QCoro::Task<> {
                journal << "refreshIdToken";
                co_return;
            },
        });
    }

    /// Lets the tasks started by the timers run to their end.
    void settle() { test::drainEvents(5); }

    test::FakeClock fakeClock;
    // Has to stay above navigation, which is constructed from it.
    QStringList journal;
    test::RecordingNavigation navigation{journal};
    RecordingCurrentPlanNavigator navigator;
    std::shared_ptr<FakePremiumBackend> backend = std::make_shared<FakePremiumBackend>();
};

TEST_F(CurrentPlanNotifierTest, LoadsThePlansWhenCreated)
{
    const auto notifier = makeNotifier();
    settle();
    ASSERT_TRUE(notifier->plans().has_value());
    EXPECT_EQ(notifier->plans()->size(), 2);
    EXPECT_EQ(notifier->plans()->at(1).fixedPrice, 99000);
    EXPECT_EQ(backend->listCalls, 1);
}

TEST_F(CurrentPlanNotifierTest, AFailedLoadKeepsThePlansAndItsDialogTriesTheSameLoadAgain)
{
    const auto notifier = makeNotifier();
    settle();
    const QList<Plan> loaded = *notifier->plans();
    backend->listError = "Mất kết nối";
    notifier->refreshController().requestRefresh();
    notifier->init(true);
    settle();
    EXPECT_EQ(*notifier->plans(), loaded);
    // A failed refresh has to end the header's refreshing state as well.
    EXPECT_EQ(notifier->refreshController().headerStatus(), RefreshStatus::completed);
    const auto *dialog = navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->button, QStringLiteral("Thử lại"));

    backend->listError.reset();
    // The outer braces hold the queue of answers, the inner ones a single list. Its one plan tells
    // the retry's result from the two plans loaded before.
    backend->plans = {{testPlan(0, 0)}};
    navigation.lastDialogAction();
    settle();
    // The load at creation, the failed one and the retry. The refresh request and init(true)
    // together make one load, not two.
    EXPECT_EQ(backend->listCalls, 3);
    EXPECT_EQ(notifier->plans()->size(), 1);
}

TEST_F(CurrentPlanNotifierTest, TapsWithin200MsSubscribeOnce200MsAfterTheLast)
{
    const auto notifier = makeNotifier();
    settle();
    notifier->subscribeTier();
    fakeClock.advance(150ms);
    notifier->subscribeTier();
    // The clock is now at 349 ms: 349 after the first tap, 199 after the second. Had the second
    // tap not restarted the wait, the subscription would have gone out at 200 ms.
    fakeClock.advance(199ms);
    settle();
    EXPECT_TRUE(backend->subscribedPlans.isEmpty());
    fakeClock.advance(1ms);
    settle();
    EXPECT_EQ(backend->subscribedPlans, QList<qint64>{CurrentPlanNotifier::kVipPlanId});
    // Shows that no timer of the first tap is left to fire later.
    fakeClock.advance(1s);
    settle();
    EXPECT_EQ(backend->subscribedPlans.size(), 1);
}

TEST_F(CurrentPlanNotifierTest, ASubscriptionRefreshesTheTokenReloadsAndTellsTheOtherScreens)
{
    const auto notifier = makeNotifier();
    settle();
    // Drops the entry of the first load, so "plans" below can only be the reload.
    journal.clear();
    notifier->subscribeTier();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    // The token is refreshed before the plans are reloaded, the loading covers both, and the other
    // screens are told last, when the new token is there.
    EXPECT_EQ(journal, (QStringList{"showLoading", "subscribe 2", "refreshIdToken", "plans",
                                    "hideLoading", "didUpdateProfile"}));
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_TRUE(navigation.dialogs.empty()) << "no message after a subscription";
    EXPECT_TRUE(navigator.calls.isEmpty()) << "the page stays open";
}

TEST_F(CurrentPlanNotifierTest, ARefusedSubscriptionHidesTheLoadingAndItsDialogSubscribesAgain)
{
    const auto notifier = makeNotifier();
    settle();
    backend->subscribeError = "Số dư không đủ để đăng ký gói Tovra VIP";
    notifier->subscribeTier();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_FALSE(journal.contains("didUpdateProfile"));
    const auto *dialog = navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->button, QStringLiteral("Thử lại"));

    backend->subscribeError.reset();
    navigation.lastDialogAction();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    // The fake records a request before it refuses it, so the refused attempt and the retry both
    // count.
    EXPECT_EQ(backend->subscribedPlans.size(), 2);
    EXPECT_TRUE(journal.contains("didUpdateProfile"));
    EXPECT_EQ(navigation.openLoadings(), 0);
}

TEST_F(CurrentPlanNotifierTest, AnAnswerAfterThePageClosedStillHidesTheLoadingAndTellsTheScreens)
{
    auto notifier = makeNotifier();
    settle();
    backend->subscribeDelayMs = 500;
    notifier->subscribeTier();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    ASSERT_EQ(navigation.openLoadings(), 1);
    // Destroys the notifier while the request waits out its 500 ms. What follows must not depend
    // on it, or the loading would stay open over the other screens.
    notifier.reset();
    fakeClock.advance(500ms);
    settle();
    EXPECT_EQ(navigation.openLoadings(), 0);
    EXPECT_TRUE(journal.contains("didUpdateProfile"));
}

TEST_F(CurrentPlanNotifierTest, ACutSubscriptionReadsTheMembershipAgainAndItsRetryKeepsItsId)
{
    const auto notifier = makeNotifier();
    settle();
    // The fake records the request and then throws a network error. It clears the flag itself, so
    // the retry is answered.
    backend->cutNextSubscription = true;
    notifier->subscribeTier();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    const auto *dialog = navigation.lastDialog(test::RecordingNavigation::Dialog::Kind::exception);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message, i18n(QStringLiteral("premium_subscribe_unconfirmed")));
    EXPECT_TRUE(journal.contains("refreshIdToken")) << "the membership is read again";
    EXPECT_TRUE(journal.contains("didUpdateProfile"));
    EXPECT_FALSE(notifier->isBusy());

    navigation.lastDialogAction();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    ASSERT_EQ(backend->subscriptionIds.size(), 2);
    EXPECT_FALSE(backend->subscriptionIds[0].isEmpty());
    // The client cannot know whether the cut request went through. Repeating its id marks the
    // retry as the same purchase instead of a second one.
    EXPECT_EQ(backend->subscriptionIds[1], backend->subscriptionIds[0]);

    // Answered, the next subscription is another one.
    notifier->subscribeTier();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    ASSERT_EQ(backend->subscriptionIds.size(), 3);
    EXPECT_NE(backend->subscriptionIds[2], backend->subscriptionIds[0]);
}

TEST_F(CurrentPlanNotifierTest, NoSecondSubscriptionWhileOneIsOnItsWay)
{
    const auto notifier = makeNotifier();
    settle();
    backend->subscribeDelayMs = 500;
    notifier->subscribeTier();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    EXPECT_TRUE(notifier->isBusy());
    // The first request leaves at 200 ms and is answered at 700. This tap's debounce ends at 400,
    // while the notifier is busy. The clock stops at 900 with one recorded request, so the tap was
    // dropped, not queued.
    notifier->subscribeTier();
    fakeClock.advance(CurrentPlanNotifier::kSubscribeDebounce);
    settle();
    fakeClock.advance(500ms);
    settle();
    EXPECT_EQ(backend->subscribedPlans.size(), 1);
    EXPECT_FALSE(notifier->isBusy());
}

} // namespace
} // namespace tovra::premium
