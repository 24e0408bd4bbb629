/*
 * Runs the contest portfolio notifier with a fake service, a recording navigation and a price
 * subject that the tests push into. Loading fetches balance and holdings into the shared contest
 * wallet, live prices then revalue it, and the views read the notifier. Init subscribes to prices
 * and notifications, while fetchData alone only loads. Dispose takes the shared wallet down again,
 * and since wallet and registration flag live outside the fixture, each test has to leave them
 * reset.
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "fake_mox_service.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/navigation/mox_navigator_impl.h"
#include "features/mox/ui/contestant/mox_contestant_asset_view.h"
#include "features/mox/ui/contestant/mox_contestant_portfolio_tab.h"
#include "features/mox/ui/controls/mox_animated_text.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/states/error_retry_normal.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

market::HoldingStock held(const QString &symbol, double quantity)
{
    market::HoldingStock holding;
    holding.stockSymbol = symbol;
    holding.quantity = quantity;
    holding.availableQuantity = quantity;
    // Differs from the live prices pushed by the tests, so a wallet still valued at 20,000 shows
    // that no live price was applied.
    holding.marketPrice = 20'000;
    return holding;
}

// The notifier is declared after navigation, config, prices and trades, so it is destroyed before
// them. This order matters because its dependencies refer back to these members.
class MoxPortfolioNotifierTest : public ::testing::Test
{
protected:
    tovra::test::RecordingNavigation navigation;
    MoxConfig config{std::make_unique<test::FakeMoxService>()};
    rx::BehaviorSubject<market::LivePrices> prices;
    test::FakeMoxService *service = nullptr;
    QStringList trades;
    std::unique_ptr<MoxPortfolioNotifier> notifier;
    int changes = 0;

    void SetUp() override
    {
        // The flag is shared across tests, so it is raised here and lowered again in TearDown.
        moxUser().setHasRegistered(true);
        auto fake = std::make_unique<test::FakeMoxService>();
        // Kept so that tests can change answers and count calls after the notifier has taken
        // ownership; it is valid only while the notifier lives.
        service = fake.get();
        service->balance.accountNo = QStringLiteral("MX0001");
        service->balance.amount = 3'000'000;
        service->balance.blockAmount = 500'000;
        service->holdings.holdings = {held(QStringLiteral("FPT"), 10)};
        MoxNavigatorHooks hooks;
        // Stands in for opening the trading screen and keeps just the symbol. A call without a
        // stock leaves an empty entry, so it would still be noticed.
        hooks.trading = [this](buysell::OrderBuySell, std::optional<market::Stock> stock,
                               std::optional<market::HoldingStock>) {
            trades.append(stock ? stock->symbol : QString());
        };
        notifier = std::make_unique<MoxPortfolioNotifier>(MoxPortfolioNotifier::Deps{
            .service = std::move(fake),
            .navigator = std::make_unique<MoxNavigatorImpl>(navigation, config, hooks),
            .livePrices = [this] { return prices.stream(); },
        });
        QObject::connect(notifier.get(), &CoreChangeNotifier::changed, [this] { ++changes; });
    }

    void TearDown() override
    {
        // The first test has already disposed the notifier by now, so dispose must tolerate a
        // second call.
        notifier->dispose();
        moxUser().setHasRegistered(false);
    }
};

TEST_F(MoxPortfolioNotifierTest, PublishesTheContestWalletValuedAtLivePrices)
{
    // A behavior subject replays its latest value, so the price pushed before init still reaches
    // the subscription made there.
    prices.add(test::pricesOf({{QStringLiteral("FPT"), 25'000}}));
    notifier->init();
    tovra::test::drainEvents();
    ASSERT_TRUE(notifier->wallet());
    // Buying power is the amount less the blocked part: 3,000,000 - 500,000.
    EXPECT_EQ(notifier->wallet()->buyingPower, 2'500'000);
    EXPECT_EQ(portfolio::moxWallet().portfolio.holdings.first().marketPrice, 25'000);

    prices.add(test::pricesOf({{QStringLiteral("FPT"), 26'000}}));
    // Ten shares at 26,000. No events are drained in between, so the price must reach the shared
    // wallet within the add call.
    EXPECT_EQ(portfolio::moxWallet().getStockValue(), 260'000);

    notifier->dispose();
    EXPECT_FALSE(portfolio::contestWallet());
    EXPECT_TRUE(notifier->holdingStocks().isEmpty());
}

TEST_F(MoxPortfolioNotifierTest, TheAssetCardShowsTheTotalWholeAsPricesMove)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    service->balance.amount = 9'763'124;
    service->balance.blockAmount = 0;
    prices.add(test::pricesOf({{QStringLiteral("FPT"), 25'000}}));
    notifier->init();
    tovra::test::drainEvents();
    MoxContestantAssetView view(*notifier);
    view.resize(390, 420);
    view.show();
    auto *total = view.findChild<MoxAnimatedText *>();
    ASSERT_NE(total, nullptr);
    // Each tick moves the total; the figure counts to it and must show every digit.
    for (const qint64 price : {25'000, 125'000, 25'000}) {
        prices.add(test::pricesOf({{QStringLiteral("FPT"), price}}));
        // While the animation runs the label shows figures in between, so the text is compared
        // only after it has stopped.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !total->isRunning(); }));
        QCoreApplication::processEvents();
        const QString shown = total->currentText();
        EXPECT_EQ(shown, text_helper::formatBalance(9'763'124 + 10 * price) + QStringLiteral("đ"));
        // A correct string could still be cut off on screen, so its drawn width is measured
        // against the room inside the label.
        EXPECT_LE(QFontMetrics(total->font()).horizontalAdvance(shown),
                  total->contentsRect().width())
            << shown.toStdString();
    }
    view.grab().save(tovra::test::screenshotFolder() + QStringLiteral("/contest_total.png"));
}

TEST_F(MoxPortfolioNotifierTest, ASecondInitLeavesOneSubscriptionOfEachKind)
{
    notifier->init();
    notifier->init();
    tovra::test::drainEvents();
    // Each init loads the balance once. The two loads are expected; only the subscriptions must
    // not double.
    ASSERT_EQ(service->count(QStringLiteral("getBalance")), 2);

    NotificationCenter::post(QStringLiteral("didChangePortfolios"));
    tovra::test::drainEvents();
    // One notification adds one load. A leftover subscription from the first init would make this
    // 4.
    EXPECT_EQ(service->count(QStringLiteral("getBalance")), 3);

    buysell::Order limit;
    // The order type matters: an update to an LO order is what makes the notifier read the pending
    // LO orders again.
    limit.orderType = buysell::OrderType::LO;
    const int pendingBefore = service->count(QStringLiteral("getLatestPendingLoOrders"));
    NotificationCenter::post(QStringLiteral("did_update_order_detail"), QVariant::fromValue(limit));
    tovra::test::drainEvents();
    EXPECT_EQ(service->count(QStringLiteral("getLatestPendingLoOrders")), pendingBefore + 1);

    changes = 0;
    prices.add(test::pricesOf({{QStringLiteral("FPT"), 25'000}}));
    EXPECT_EQ(changes, 1);
}

TEST_F(MoxPortfolioNotifierTest, ABalanceWithoutAccountChangesNothing)
{
    // Without an account number the answer is dropped whole: no wallet is published and no change
    // is signalled.
    service->balance.accountNo.reset();
    tovra::test::runTask(notifier->fetchData());
    EXPECT_FALSE(notifier->wallet());
    EXPECT_EQ(changes, 0);
}

// A failed load is no empty contest account: the tab says so and its retry loads again.
TEST_F(MoxPortfolioNotifierTest, AFailedLoadShowsTheErrorAndItsRetryLoads)
{
    SizeConfig::init(QSizeF(540, 1080));
    // Only one load fails, so the retry below succeeds without the failure being cleared.
    service->failure = QStringLiteral("backend down");
    tovra::test::runTask(notifier->fetchData());
    EXPECT_TRUE(notifier->loadFailed());
    EXPECT_FALSE(notifier->wallet());
    MoxContestantPortfolioTab tab(*notifier);
    MoxContestantAssetView assets(*notifier);
    tab.resize(540, 600);
    tab.show();
    ASSERT_TRUE(tab.showsLoadError());
    EXPECT_FALSE(tab.showsEmptyView());
    auto *error = tab.findChild<ErrorRetryNormal *>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->shownDescription(),
              QStringLiteral("Không tải được tài khoản thi đấu của bạn. Vui lòng thử lại."));
    // Unknown cash is shown as dashes, so it cannot be mistaken for a balance of zero.
    EXPECT_EQ(assets.cashText(), QStringLiteral("--"));

    auto *retry = error->findChild<RoundedTovraButton *>();
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    // The click only starts the load, so the test waits for the wallet before reading the views.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->wallet().has_value(); }));
    EXPECT_FALSE(notifier->loadFailed());
    EXPECT_FALSE(tab.showsLoadError());
    // The cash text is the full 3,000,000, with the blocked 500,000 still included, unlike buying
    // power.
    EXPECT_EQ(assets.cashText(), text_helper::formatBalance(3'000'000));
}

TEST_F(MoxPortfolioNotifierTest, TradingAHoldingNeedsItsLiveQuote)
{
    tovra::test::runTask(notifier->fetchData());
    // The holding is loaded, but without init there is no price subscription, so there is no live
    // quote and the trading screen stays closed.
    notifier->toTradingScreen(held(QStringLiteral("FPT"), 10));
    EXPECT_TRUE(trades.isEmpty());
    notifier->init();
    prices.add(test::pricesOf({{QStringLiteral("FPT"), 25'000}}));
    notifier->toTradingScreen(held(QStringLiteral("FPT"), 10));
    EXPECT_EQ(trades, QStringList{QStringLiteral("FPT")});
}

TEST_F(MoxPortfolioNotifierTest, StoppingSendsTheHoldingsAndResetsTheContest)
{
    tovra::test::runTask(notifier->fetchData());
    // Answers the confirmation dialog with yes; the cancel request is sent after that.
    navigation.confirmAnswer = true;
    tovra::test::runTask(notifier->cancel());
    EXPECT_TRUE(service->calls.contains(QStringLiteral("cancel 1")));
    EXPECT_FALSE(moxUser().hasRegistered());
    EXPECT_FALSE(notifier->wallet());
    EXPECT_TRUE(navigation.calls.contains(QStringLiteral("popToRoot")));
}

TEST_F(MoxPortfolioNotifierTest, AFailedStopKeepsTheUserRegistered)
{
    tovra::test::runTask(notifier->fetchData());
    navigation.confirmAnswer = true;
    // Set after the first load, so that the failure hits the stop request and not the fetch.
    service->failure = QStringLiteral("backend down");
    tovra::test::runTask(notifier->cancel());
    EXPECT_TRUE(moxUser().hasRegistered());
    EXPECT_TRUE(notifier->wallet());
    ASSERT_FALSE(navigation.dialogs.empty());
    EXPECT_EQ(navigation.dialogs.back().kind,
              tovra::test::RecordingNavigation::Dialog::Kind::exception);
}

} // namespace
} // namespace tovra::mox
