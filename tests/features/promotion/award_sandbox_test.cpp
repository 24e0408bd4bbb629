/*
 * Runs the award service, repository, notifier and screen against a signed-in sandbox session.
 * Calls go through a repository to the fixture's AwardApiServiceImpl, whose streams hand the
 * changed lists back to their listeners, while navigation ends in a recording navigator. As the
 * repositories of a test share that service, a receipt made directly on it is seen by them too.
 * Loading is asynchronous, so tests turn the event loop until a state is reached and assert
 * afterwards.
 */
#include "award_test_support.h"

#include "core/notification_center.h"
#include "features/promotion/award/data/award_api_service.h"
#include "features/promotion/award/data/award_repository.h"
#include "features/promotion/award/domain/award_use_cases.h"
#include "features/promotion/award/ui/award_card.h"
#include "features/promotion/award/ui/award_change_notifier.h"
#include "features/promotion/award/ui/award_screen.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/error_retry_normal.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tovra::promotion {
namespace {

using test::runTask;

// The demo user holds 11 pending awards (one a card game) and 2 received ones.
constexpr int kDemoPending = 11;
// The tests count from these two numbers: after one receipt they expect 10 pending awards and 3
// received ones.
constexpr int kDemoReceived = 2;

// The member order matters: the session is constructed before the service reads Config::baseUrl(),
// and it is destroyed after the service and the navigator.
class AwardSandbox : public ::testing::Test
{
protected:
    void SetUp() override { session.signIn(QStringLiteral("demo@tovra.vn")); }

    // Each call makes a new repository over the same service, so separate holders still see the
    // same lists.
    std::unique_ptr<AwardRepository> repository()
    {
        return std::make_unique<AwardRepositoryImpl>(service);
    }

    // The hooks write "loading", "loaded" and "error" into the journal in call order, and write
    // nothing without one. They keep the raw pointer, so the journal must outlive the notifier.
    std::unique_ptr<AwardChangeNotifier> notifier(QStringList *journal = nullptr)
    {
        return std::make_unique<AwardChangeNotifier>(
            repository(), navigator,
            AwardScreenHooks{.loading =
                                 [journal](bool showing) {
                                     if (journal)
                                         *journal << (showing ? "loading" : "loaded");
                                 },
                             .showError =
                                 [journal](std::exception_ptr) {
                                     if (journal)
                                         *journal << "error";
                                 },
                             .refreshIdToken = {}});
    }

    test::SandboxSession session;
    AwardApiServiceImpl service{ApiManagerV2::shared(), Config::baseUrl()};
    RecordingAwardNavigator navigator;
};

TEST_F(AwardSandbox, TheUnreceivedStreamIsOneForTheBadgeAndTheScreen)
{
    UnreceivedAwardsStreamUseCase badge(repository());
    QList<AwardsResponse> badgeValues;
    const rx::Subscription first =
        badge.call().listen([&](const AwardsResponse &value) { badgeValues << value; });
    ASSERT_TRUE(awardSpinUntil([&] { return !badgeValues.isEmpty(); }));
    EXPECT_EQ(badgeValues.front().total, kDemoPending);
    EXPECT_EQ(badgeValues.front().items.size(), AwardApiServiceImpl::kAwardPageSize);

    // The awards screen subscribes later and is handed what is loaded, without a new request.
    QList<AwardsResponse> screenValues;
    const rx::Subscription second = repository()->unreceivedAwardsStream().listen(
        [&](const AwardsResponse &value) { screenValues << value; });
    // Asserted without turning the event loop: the loaded value is delivered within listen itself.
    ASSERT_EQ(screenValues.size(), 1);
    EXPECT_EQ(screenValues.front(), badgeValues.front());

    // The receipt goes through the service alone, yet both listeners get the new list, with the
    // total down from 11 to 10.
    const Award received = runTask(service.receiveAwardById(QStringLiteral("award_demo_p01")));
    EXPECT_EQ(received.status, AwardStatus::received);
    EXPECT_EQ(badgeValues.back().total, kDemoPending - 1);
    EXPECT_EQ(screenValues.back(), badgeValues.back());
}

TEST_F(AwardSandbox, PagesAppendAndAReceiptMovesTheAwardToTheEndOfTheReceived)
{
    const AwardsResponse first = runTask(service.getUnreceivedAwards(1));
    ASSERT_EQ(first.items.size(), 10);
    // The second page is short, as 11 - 10 leaves one award. The service appends it to the first
    // page, which is why the stream below hands out 11 items at once.
    const AwardsResponse second = runTask(service.getUnreceivedAwards(2));
    EXPECT_EQ(second.items.size(), kDemoPending - 10);
    (void)runTask(service.getReceivedAwards(1));

    AwardsResponse unreceived;
    AwardsResponse received;
    const rx::Subscription a =
        service.unreceivedAwardsStream().listen([&](const AwardsResponse &v) { unreceived = v; });
    const rx::Subscription b =
        service.receivedAwardsStream().listen([&](const AwardsResponse &v) { received = v; });
    EXPECT_EQ(unreceived.items.size(), kDemoPending);
    EXPECT_EQ(received.total, kDemoReceived);

    const QString id = first.items.at(3).id;
    (void)runTask(service.receiveAwardById(id));
    EXPECT_EQ(unreceived.total, kDemoPending - 1);
    EXPECT_EQ(unreceived.items.size(), kDemoPending - 1);
    EXPECT_TRUE(std::none_of(unreceived.items.begin(), unreceived.items.end(),
                             [&](const Award &award) { return award.id == id; }));
    EXPECT_EQ(received.total, kDemoReceived + 1);
    ASSERT_EQ(received.items.size(), kDemoReceived + 1);
    EXPECT_EQ(received.items.back().id, id);

    // The backend agrees: the award now reads as received, at the end of that list.
    AwardApiServiceImpl fresh(ApiManagerV2::shared(), Config::baseUrl());
    // A second service has loaded nothing itself, so this list comes from the backend and not from
    // what the first service changed locally.
    EXPECT_EQ(runTask(fresh.getReceivedAwards(1)).items.back().id, id);
    // Received twice: the backend refuses and both lists stay.
    EXPECT_ANY_THROW((void)runTask(service.receiveAwardById(id)));
    EXPECT_EQ(received.items.size(), kDemoReceived + 1);
}

TEST_F(AwardSandbox, TheScreenLoadsMoreOnlyWhileTheBackendCountsMore)
{
    const auto holder = notifier();
    // Nothing here asks for the lists: creating the notifier starts both first loads, and the wait
    // covers both tabs.
    ASSERT_TRUE(
        awardSpinUntil([&] { return holder->unreceived().awards && holder->received().awards; }));
    EXPECT_TRUE(holder->unreceived().canLoadMore()); // 10 of 11
    EXPECT_FALSE(holder->received().canLoadMore());  // 2 of 2
    // The second page brings the eleventh item. The loaded count then equals the total, which
    // turns canLoadMore false.
    runTask(holder->loadMoreUnreceivedAwards());
    EXPECT_EQ(holder->unreceived().awards->items.size(), kDemoPending);
    EXPECT_FALSE(holder->unreceived().canLoadMore());
}

TEST_F(AwardSandbox, AFailedLoadMoreShowsTheErrorAndTheRetryReloadsTheFirstPage)
{
    AwardScreen screen(notifier(), 0, {});
    AwardChangeNotifier &holder = screen.notifier();
    ASSERT_TRUE(awardSpinUntil([&] { return holder.unreceived().awards.has_value(); }));
    // The failure is scripted after the first pending page has arrived, otherwise that initial
    // load could run into the 500 instead of the load-more below.
    session.control("POST", QStringLiteral("/__sandbox/script"),
                    {{"method", "GET"}, {"path", "/api/promotions/rewards"}, {"httpStatus", 500}});
    runTask(holder.loadMoreUnreceivedAwards());
    ASSERT_TRUE(holder.unreceived().error);
    // The error takes the place of the list: the retry widget appears and the ten cards loaded
    // before are gone.
    auto *retry = screen.page(0)->list()->content()->findChild<ErrorRetryNormal *>();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(screen.page(0)->list()->content()->findChildren<AwardCard *>().isEmpty());

    // A reload starts over at the first page, so 10 items come back and not 11.
    runTask(holder.reloadUnreceivedAwards(true));
    ASSERT_TRUE(holder.unreceived().awards);
    EXPECT_EQ(holder.unreceived().awards->items.size(), 10);
    EXPECT_EQ(screen.page(0)->list()->content()->findChildren<AwardCard *>().size(), 10);
}

TEST_F(AwardSandbox, ReceivingPostsTheChangeAndCongratulatesWhileCardGamesOpenTheGame)
{
    QStringList journal;
    const auto holder = notifier(&journal);
    ASSERT_TRUE(awardSpinUntil([&] { return holder->unreceived().awards.has_value(); }));
    int portfolioChanges = 0;
    NotificationCenter::subscribe(QStringLiteral("didChangePortfolios"), this,
                                  [&](const QVariant &) { ++portfolioChanges; });

    // The reward type picks the branch: "Stock" goes to toFlipCard without a receive call, while
    // the award further down has no type set and is received through the backend.
    Award stock;
    stock.id = QStringLiteral("award_demo_01");
    stock.rewardType = QStringLiteral("Stock");
    runTask(holder->receiveAward(stock));
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("flipCard award_demo_01")});
    EXPECT_TRUE(journal.isEmpty()) << "the card game receives the award itself";

    // Just the id is filled in, so the amount of 100000 checked below must come from the backend's
    // answer and not from this record.
    Award money;
    money.id = QStringLiteral("award_demo_p02");
    runTask(holder->receiveAward(money));
    EXPECT_EQ(journal, (QStringList{"loading", "loaded"}));
    ASSERT_EQ(navigator.congratulated.size(), 1);
    EXPECT_EQ(navigator.congratulated.front().amount, 100000);
    ASSERT_TRUE(awardSpinUntil([&] { return portfolioChanges == 1; }));
    EXPECT_EQ(holder->unreceived().awards->total, kDemoPending - 1);

    // The refusal ends in the showError hook and does not leave the task as an exception. No
    // second congratulation is shown.
    runTask(holder->receiveAward(money)); // received already
    EXPECT_EQ(journal.last(), QStringLiteral("error"));
    EXPECT_EQ(navigator.congratulated.size(), 1);
    NotificationCenter::unsubscribe(QStringLiteral("didChangePortfolios"), this);
}

TEST_F(AwardSandbox, AVipAwardTellsTheProfileOnceTheFreshTokenIsHere)
{
    bool refreshed = false;
    // Built directly because the notifier() helper leaves refreshIdToken empty. The hook is a
    // coroutine that holds the flag by reference, so the flag has to outlive the notifier.
    AwardChangeNotifier holder(
        repository(), navigator,
        {.loading = {}, .showError = {}, .refreshIdToken = [&refreshed]() -> QCoro::Task<> {
             refreshed = true;
             co_return;
         }});
    int profileUpdates = 0;
    NotificationCenter::subscribe(QStringLiteral("didUpdateProfile"), this,
                                  [&](const QVariant &) { ++profileUpdates; });
    Award vip;
    // No reward type is set on the record, so the notifier has to learn from the answer to the
    // receipt that this is a VIP award.
    vip.id = QStringLiteral("award_demo_p03"); // "VipSub"
    runTask(holder.receiveAward(vip));
    ASSERT_TRUE(awardSpinUntil([&] { return profileUpdates == 1; }));
    EXPECT_TRUE(refreshed);

    Award money;
    money.id = QStringLiteral("award_demo_p05");
    runTask(holder.receiveAward(money));
    // The condition stays false, so the loop runs for the full 100 ms and gives a wrongly posted
    // notification time to arrive before the count is checked.
    awardSpinUntil([] { return false; }, 100);
    EXPECT_EQ(profileUpdates, 1) << "only a VIP award refreshes the profile";
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateProfile"), this);
}

TEST_F(AwardSandbox, TheSecondTabArgumentOpensTheReceivedAwardsWithoutReceiveButtons)
{
    AwardScreen screen(notifier(), 1, {});
    EXPECT_EQ(screen.currentTab(), 1);
    ASSERT_TRUE(awardSpinUntil([&] { return screen.notifier().received().awards.has_value(); }));
    const auto cards = screen.page(1)->list()->content()->findChildren<AwardCard *>();
    ASSERT_EQ(cards.size(), kDemoReceived);
    // The button is absent from a received card, not just hidden or disabled.
    EXPECT_EQ(cards.front()->receiveButton(), nullptr);
    // A received code award shows its code.
    EXPECT_EQ(cards.front()->shownName(), QStringLiteral("NAP1-DEMO"));
}

} // namespace
} // namespace tovra::promotion
