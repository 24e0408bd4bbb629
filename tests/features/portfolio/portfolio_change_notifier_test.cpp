/*
 * Runs the portfolio tab's state holder, the bloc and the widgets drawn from them against scripted
 * use cases, checking what is shown after loads, failures, price ticks and clicks. A test fills
 * the `next` answers, builds the notifier and lets its first load finish with settle(), then swaps
 * the answers and runs refreshData() or pushes prices. The fakes are fixture members that the
 * notifier refers to, so an answer changed later is seen by the next load. Notifiers and widgets
 * are locals of the test body and are gone before the fakes they use. Steps that take real time
 * wait with qWaitFor() instead of settle().
 */
#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/portfolio/domain/portfolio_data_shared.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/ui/portfolio_assets.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_investing_page.h"
#include "features/portfolio/ui/portfolio_screen_v2.h"
#include "features/portfolio/ui/portfolio_sharing.h"
#include "features/portfolio/ui/portfolio_sharing_pictures.h"
#include "features/portfolio/ui/portfolio_stock_distribution.h"
#include "features/portfolio/ui/state/portfolio_bloc.h"
#include "features/portfolio/ui/widgets/portfolio_stock_item.h"
#include "portfolio_test_wallets.h"
#include "shared/config/app_links.h"
#include "shared/layout/size_config.h"
#include "support/run_task.h"
#include "support/window_clicks.h"
#include "widgets/animation/animated_text.h"
#include "widgets/controls/figure_label.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/images/tovra_qr_code.h"
#include "widgets/lists/refresh_controller.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace tovra::portfolio {
namespace {

using market::StockType;

// Handed to the base use cases as their repository source. The scripted classes override call(),
// so nothing should ask for a repository; abort() ends the run at once if something does, and it
// also spares the function a return value.
PortfolioRepository &noRepository()
{
    std::abort();
}

class ScriptedBalance final : public GetBalanceOverviewUseCase
{
public:
    ScriptedBalance() : GetBalanceOverviewUseCase(&noRepository) {}
    // No record and status -1: until a test scripts an answer, the load gets nothing it can use.
    BaseResponse<BalanceOverview> next{std::nullopt, -1};
    QCoro::Task<BaseResponse<BalanceOverview>> call() override
    {
        auto answer = next; // co_return of a member would move it out
        co_return answer;
    }
};

class ScriptedHoldings final : public GetPortfoliosUseCase
{
public:
    ScriptedHoldings() : GetPortfoliosUseCase(&noRepository) {}
    BaseResponse<market::Portfolio> next{std::nullopt, -1};
    QCoro::Task<BaseResponse<market::Portfolio>> call() override
    {
        auto answer = next;
        co_return answer;
    }
};

// Stands in for the routes out of the tab. Opening a stock detail is recorded, so a test can tell
// whether navigation happened and with what; the other routes do nothing.
class SilentNavigator final : public PortfolioNavigator
{
public:
    void start() override {}
    void toIndicator(int) override {}
    // Keeps the terms as an optional, so "opened without terms" stays distinct from "not opened",
    // which leaves the list as it was.
    void toStockDetail(QString symbol, std::optional<market::CWDetail> terms) override
    {
        openedDetails.append({std::move(symbol), std::move(terms)});
    }
    void toGroupDetail(QString) override {}
    void toTrading(std::optional<market::HoldingStock>, std::optional<market::Stock>) override {}
    void toSaving() override {}
    void toDeposit() override {}
    void goSectorDetail(AssetsChartSector, QList<market::HoldingStock>, market::Wallet) override {}
    void goSharing(bool, bool, bool, std::function<void(PortfolioSharingData)>,
                   std::function<void(PortfolioSharingData)>) override
    {}
    void toMarketTab() override {}
    void toOrderDetail(QString) override {}

    QList<std::pair<QString, std::optional<market::CWDetail>>> openedDetails;
};

// Held through a shared_ptr so that the fixture and the coroutine inside the notifier read the
// same object: a test can flip `fail` or `fixed` after the notifier is built, and the next savings
// load follows it.
struct SavingsScript
{
    bool fail = false;
    qint64 fixed = 0;
};

class PortfolioTabState : public ::testing::Test
{
protected:
    ScriptedBalance balance;
    ScriptedHoldings holdings;
    SilentNavigator navigator;
    rx::BehaviorSubject<bool> hidden{false};
    rx::Subject<market::LivePrices> prices;
    std::shared_ptr<SavingsScript> savings = std::make_shared<SavingsScript>();

    // Builds a notifier on the fixture's fakes. The answers must be scripted before the call if
    // the first load is to see them, because the load is already under way when the test goes on
    // to settle(). Dependencies not named here keep their defaults; tests that need them build
    // their own set.
    std::unique_ptr<PortfolioChangeNotifier> makeNotifier()
    {
        // The lambda takes a copy of the pointer rather than `this`, which keeps the script alive
        // as long as the closure is.
        auto script = savings;
        return std::make_unique<PortfolioChangeNotifier>(PortfolioTabDependencies{
            .balance = balance,
            .holdings = holdings,
            .navigator = navigator,
            .savingProfile = [script]() -> QCoro::Task<saving_product::SavingProfileV2> {
                // Thrown inside the coroutine, so the failure reaches whoever awaits the task and
                // not the code that merely calls the function.
                if (script->fail)
                    throw std::runtime_error("savings down");
                saving_product::SavingProfileV2 profile;
                auto contract = std::make_shared<saving_product::SavingFixedProfile>();
                contract->savingsAmount = script->fixed;
                contract->status = saving_product::SvProductStatus::Activate;
                profile.fixedContracts.append(contract);
                co_return profile;
            },
            .livePrices = [this] { return prices.stream(); },
            .hiddenBalance = hidden,
        });
    }

    // Handles what is queued without waiting for timers. Several passes are needed because
    // handling one event, such as a finished coroutine step, can post the next; five bounds the
    // work, so a widget that keeps posting cannot hang the test.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

// Runs the same tap through three lookups: one that finds terms, one that finds none and one that
// throws. The first two must open the detail, the last must show the error and open nothing.
TEST_F(PortfolioTabState, AHoldingsDetailOpensWithItsTermsOrShowsWhyItCannot)
{
    market::CWDetail terms;
    terms.issuer = QStringLiteral("KIS");
    struct Case
    {
        const char *name;
        bool fails;
        std::optional<market::CWDetail> answer;
    };
    // The list lives until the loop ends, so the lambda below may hold `c` by reference; each
    // notifier is destroyed within its own pass.
    for (const Case &c : {Case{"a warrant", false, terms}, Case{"a stock", false, std::nullopt},
                          Case{"a failed lookup", true, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        // The navigator belongs to the fixture and is shared by the three passes, so an entry left
        // from the pass before would spoil the count below.
        navigator.openedDetails.clear();
        int overlays = 0;
        // Starts as a null exception_ptr and turns true in a bool test once showError has stored
        // something.
        std::exception_ptr shown;
        auto notifier = std::make_unique<PortfolioChangeNotifier>(PortfolioTabDependencies{
            .balance = balance,
            .holdings = holdings,
            .navigator = navigator,
            .livePrices = [this] { return prices.stream(); },
            .hiddenBalance = hidden,
            .warrantTerms = [&c](QString) -> QCoro::Task<std::optional<market::CWDetail>> {
                if (c.fails)
                    throw std::runtime_error("company list down");
                co_return c.answer;
            },
            .loading = [&](bool showing) { overlays += showing ? 1 : -1; },
            .showError = [&](std::exception_ptr error) { shown = error; },
        });
        settle();
        // Drops whatever the first load did to the counter, so that the check below measures
        // toStockDetail() alone.
        overlays = 0;
        test::runTask(notifier->toStockDetail(QStringLiteral("CFPT2401")));
        // Showing adds 1 and hiding takes 1 away. An overlay left open, for instance because the
        // failing path skipped the hide, would leave 1 here.
        EXPECT_EQ(overlays, 0);
        EXPECT_EQ(bool(shown), c.fails) << "a failure is shown, never swallowed";
        // An ASSERT, since front() below must not be called on an empty list.
        ASSERT_EQ(navigator.openedDetails.size(), c.fails ? 0 : 1);
        if (!c.fails) {
            EXPECT_EQ(navigator.openedDetails.front().first, QStringLiteral("CFPT2401"));
            EXPECT_EQ(navigator.openedDetails.front().second.has_value(), c.answer.has_value());
        }
    }
}

// A balance with a filled first string, which sets it apart from the default-built
// BalanceOverview{} that the tests use for a holder without an account.
BalanceOverview account(qint64 amount)
{
    return {QStringLiteral("A1"), amount, 0, 0};
}

// Answers a moment later, as the network does.
class LateBalance final : public GetBalanceOverviewUseCase
{
public:
    LateBalance() : GetBalanceOverviewUseCase(&noRepository) {}
    BaseResponse<BalanceOverview> next{std::nullopt, -1};
    QCoro::Task<BaseResponse<BalanceOverview>> call() override
    {
        // Copied before the sleep, so a test that changes `next` while a call is waiting does not
        // alter the answer already on its way.
        auto answer = next;
        co_await test::sleepFor(5);
        co_return answer;
    }
};

// Gives one default-built chart for any period and logs the period asked for, so a test can count
// the requests as well as check them.
class ScriptedChart final : public PortfolioChartUseCase
{
public:
    ScriptedChart() : PortfolioChartUseCase(&noRepository) {}
    QStringList periods;
    QCoro::Task<QList<PortfolioChart>> call(QString period) override
    {
        periods.append(period);
        co_return QList<PortfolioChart>{PortfolioChart{}};
    }
};

// Order entry reads the wallet this holder keeps; every state a refresh computes reaches its
// listeners.
TEST(PortfolioBlocTest, ARefreshEmitsTheWalletThenTheChartOrTheEmptyBalance)
{
    LateBalance balance;
    ScriptedHoldings holdings;
    ScriptedChart chart;
    market::Portfolio held;
    held.holdings.append(testHolding(QStringLiteral("AAA"), StockType::stock, 10, 500));
    holdings.next = DataSuccess<market::Portfolio>(held);
    balance.next = DataSuccess<BalanceOverview>(account(1000));
    PortfolioBloc bloc({balance, holdings, chart, {}, QStringLiteral("Tiền")});
    QList<PortfolioStateKind> kinds;
    // `kinds` is declared before the subscription that writes to it and so outlives it.
    auto listening = bloc.stateChanges().listen(
        [&kinds](const PortfolioState &state) { kinds.append(state.kind); });
    // Waits for at least `count` states, because LateBalance answers only after a delay. Using >=
    // keeps surplus states from causing a timeout here; the exact list is compared afterwards.
    const auto refreshed = [&](qsizetype count) {
        return QTest::qWaitFor([&] { return kinds.size() >= count; }, 2000);
    };

    // The refresh is started by the notification and not by a call on the bloc, so this also
    // covers the bloc's own listening.
    NotificationCenter::post(QStringLiteral("didChangePortfolios"));
    ASSERT_TRUE(refreshed(3));
    EXPECT_EQ(kinds, (QList<PortfolioStateKind>{PortfolioStateKind::WalletSuccess,
                                                PortfolioStateKind::PortfolioChartData,
                                                PortfolioStateKind::PortfolioChartData}));
    ASSERT_TRUE(bloc.wallet());
    EXPECT_EQ(bloc.wallet()->amount, 1000);
    // A single "D" although two chart states were emitted: the second state came without asking
    // the chart use case again.
    EXPECT_EQ(chart.periods, QStringList{QStringLiteral("D")});

    kinds.clear();
    // Status 200 with a default-built record is the answer for a missing account, unlike a 200
    // that carries no record at all.
    balance.next = BaseResponse<BalanceOverview>(BalanceOverview{}, 200);
    NotificationCenter::post(QStringLiteral("didChangePortfolios"));
    ASSERT_TRUE(refreshed(1));
    // Gives the rest of this refresh time to run before the bloc is checked and goes out of scope.
    QTest::qWait(50);
    EXPECT_EQ(kinds.first(), PortfolioStateKind::BalanceEmpty);
    EXPECT_TRUE(bloc.balanceEmpty());
    // The current wallet is set through a free function and so is not tied to this bloc; clearing
    // it keeps the wallet from leaking into later tests of the same process.
    setCurrentWallet(std::nullopt);
}

TEST_F(PortfolioTabState, FailedSavingsKeepTheProfileAndTheGoodAnswers)
{
    balance.next = DataSuccess<BalanceOverview>(account(1000));
    market::Portfolio held;
    held.holdings.append(testHolding(QStringLiteral("AAA"), StockType::stock, 1, 500));
    holdings.next = DataSuccess<market::Portfolio>(held);
    savings->fixed = 5000;
    auto notifier = makeNotifier();
    settle();
    ASSERT_TRUE(notifier->savingProfile());
    // 1000 from the balance + 1 share at 500 + 5000 in fixed savings.
    EXPECT_EQ(notifier->totalAsset(), 6500);

    balance.next = DataSuccess<BalanceOverview>(account(2000));
    savings->fail = true;
    // The spies are created after the first load, so what they catch comes from the refresh below.
    // Both headers must react even though one part of that refresh throws, or a pull-to-refresh
    // would keep spinning.
    QSignalSpy investing(&notifier->investingRefreshController(),
                         &RefreshController::headerStatusChanged);
    QSignalSpy statistics(&notifier->statisticsRefreshController(),
                          &RefreshController::headerStatusChanged);
    test::runTask(notifier->refreshData());
    EXPECT_EQ(notifier->wallet()->amount, 2000);
    EXPECT_EQ(notifier->savingProfile()->fixedSavingAmount(), 5000);
    // 2000 + 500 + 5000: the new balance is taken over while the savings figure is the one from
    // the earlier load.
    EXPECT_EQ(notifier->totalAsset(), 7500);
    EXPECT_FALSE(investing.isEmpty());
    EXPECT_FALSE(statistics.isEmpty());
}

TEST_F(PortfolioTabState, NoAccountOrAFailedLoadKeepsTheWalletAndHidingIsShared)
{
    balance.next = DataSuccess<BalanceOverview>(account(1000));
    holdings.next = DataSuccess<market::Portfolio>(market::Portfolio{});
    auto notifier = makeNotifier();
    settle();
    ASSERT_TRUE(notifier->wallet());
    EXPECT_FALSE(notifier->loadFailed());

    // A successful answer with an empty record means there is no account. That is no failure, and
    // the wallet loaded before stays at 1000.
    balance.next = DataSuccess<BalanceOverview>(BalanceOverview{});
    test::runTask(notifier->refreshData());
    EXPECT_TRUE(notifier->hasNoAccount());
    EXPECT_FALSE(notifier->loadFailed());
    EXPECT_EQ(notifier->wallet()->amount, 1000);

    // Failed holdings are no empty portfolio, a record-less 200 no missing account.
    for (const int holdingsStatus : {500, -1}) {
        // The balance is good and differs from the old one on purpose: if half of a failed load
        // were applied, the wallet would read 2000 and not 1000.
        balance.next = DataSuccess<BalanceOverview>(account(2000));
        holdings.next = BaseResponse<market::Portfolio>(std::nullopt, holdingsStatus);
        test::runTask(notifier->refreshData());
        EXPECT_TRUE(notifier->loadFailed()) << holdingsStatus;
        EXPECT_EQ(notifier->wallet()->amount, 1000);
    }
    // The roles are swapped: now the holdings arrive and the balance lacks its record, which must
    // count as a failure in spite of the 200.
    holdings.next = DataSuccess<market::Portfolio>(market::Portfolio{});
    balance.next = BaseResponse<BalanceOverview>(std::nullopt, 200);
    test::runTask(notifier->refreshData());
    EXPECT_TRUE(notifier->loadFailed());

    // Hiding works in both directions: the notifier's switch lands in the shared subject, and a
    // value another screen adds to the subject comes back through isHidden().
    notifier->updateHideValue();
    EXPECT_TRUE(hidden.value());
    hidden.add(false);
    EXPECT_FALSE(notifier->isHidden());
}

// A new total counts up from the figure shown a moment before; the first appears at once.
TEST_F(PortfolioTabState, TheTotalCountsUpFromTheFigureShownBefore)
{
    balance.next = DataSuccess<BalanceOverview>(account(200'020'821));
    holdings.next = DataSuccess<market::Portfolio>(market::Portfolio{});
    SizeConfig::init(QSizeF(390, 780));
    auto notifier = makeNotifier();
    settle();
    PortfolioAssets assets(*notifier);
    assets.show();
    settle();
    AnimatedText *total = assets.totalCountUp();
    EXPECT_FALSE(total->isRunning());
    EXPECT_EQ(total->currentText(), QStringLiteral("200.020.821đ"));
    // The figure just shown becomes the start of the next count-up only after this delay.
    // Refreshing sooner would leave the animation without the old total to start from.
    QTest::qWait(PortfolioAssets::kLastTotalDelayMs + 50);

    balance.next = DataSuccess<BalanceOverview>(account(250'000'000));
    test::runTask(notifier->refreshData());
    settle();
    ASSERT_TRUE(total->isRunning());
    // While the count runs, its value lies from the old total up to, but not including, the new
    // one. A count that began at zero would fail the lower bound, and a jump straight to the end
    // the upper.
    EXPECT_GE(total->currentValue(), 200'020'821);
    EXPECT_LT(total->currentValue(), 250'000'000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !total->isRunning(); }, 3000));
    EXPECT_EQ(total->currentText(), QStringLiteral("250.000.000đ"));

    notifier->updateHideValue();
    settle();
    // Hiding swaps two labels: the animated one goes and the plain "portfolioTotal" takes its
    // place. isHidden() tells whether a widget was itself hidden, whatever the state of its
    // parents.
    EXPECT_TRUE(total->isHidden());
    EXPECT_FALSE(assets.findChild<QLabel *>(QStringLiteral("portfolioTotal"))->isHidden());
}

// Scrolled, the bar shows the total beside its profit percent in an outlined box.
TEST_F(PortfolioTabState, TheScrolledTitleOutlinesThePercent)
{
    balance.next = DataSuccess<BalanceOverview>(account(200'020'821));
    holdings.next = DataSuccess<market::Portfolio>(market::Portfolio{});
    SizeConfig::init(QSizeF(540, 1080));
    auto notifier = makeNotifier();
    PortfolioScreenV2 screen(*notifier);
    screen.resize(540, 1080);
    screen.show();
    settle();
    EXPECT_TRUE(screen.titlePercent()->isHidden());
    // The scroll position does not show the title balance at once, hence the wait for
    // showTitleBalance() before any text is read.
    notifier->onScrolled(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->showTitleBalance(); }, 2000));
    settle();
    EXPECT_EQ(screen.title()->text(), QStringLiteral("200.020.821"));
    QLabel *percent = screen.titlePercent();
    ASSERT_FALSE(percent->isHidden());
    // With no holdings there is no profit, yet the percent is still displayed, as zero with a
    // decimal comma.
    EXPECT_EQ(percent->text(), QStringLiteral("0,00%"));
    // Once the title has faded in, the box's left edge is drawn white on the blue bar.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen.titleFade()->state() == QAbstractAnimation::Stopped; }, 2000));
    // Two levels up is the widget that paints the background. Grabbing it, and not the label, puts
    // the outline and the blue beside it into one picture.
    QWidget *bar = percent->parentWidget()->parentWidget();
    const QImage picture = bar->grab().toImage();
    const QRect box(percent->mapTo(bar, QPoint(0, 0)), percent->size());
    // Samples the leftmost column at half height, away from the corners, and then a point three
    // pixels further left. Lightness runs from 0 to 255, so 200 parts a nearly white line from the
    // bar's colour.
    const QColor edge = picture.pixelColor(box.left(), box.center().y());
    const QColor outside = picture.pixelColor(box.left() - 3, box.center().y());
    EXPECT_GT(edge.lightness(), 200) << edge.name().toStdString();
    EXPECT_LT(outside.lightness(), 200) << outside.name().toStdString();
}

// Builds one push of live prices. `symbols` and `quotes` are parallel lists in which entry i of
// one belongs to entry i of the other, so both must be appended in the same pass.
market::LivePrices pricesOf(const QList<std::pair<QString, qint64>> &matched)
{
    std::vector<QString> symbols;
    std::vector<market::LivePriceMap::Quote> quotes;
    for (const auto &[symbol, price] : matched) {
        market::Stock quote;
        quote.symbol = symbol;
        quote.matchedPrice = price;
        symbols.push_back(symbol);
        quotes.push_back(std::make_shared<const market::Stock>(quote));
    }
    return std::make_shared<const market::LivePriceMap>(
        market::LivePriceMap::fromSnapshot(std::move(symbols), quotes));
}

// Ticks change the figures of the rows the user is looking at; only another set of holdings
// builds the rows again.
// A pending limit order's "Huỷ", clicked where it is drawn: done, the card goes; refused because
// the order is matched already, the error shows and the card follows the backend's list.
TEST_F(PortfolioTabState, ACancelledOrRefusedCancelLeavesNoWaitingCard)
{
    balance.next = DataSuccess<BalanceOverview>(account(1000));
    holdings.next = DataSuccess<market::Portfolio>(market::Portfolio{});
    SizeConfig::init(QSizeF(390, 780));
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "done");
        PortfolioPendingOrder order;
        order.id = QStringLiteral("lo-1");
        order.stockSymbol = QStringLiteral("FPT");
        order.statusText = QStringLiteral("Chờ khớp");
        order.quantity = 100;
        order.price = 95000;
        // Plays the backend's list of waiting orders. Both lambdas share it, so what the cancel
        // removes is also missing when the orders are next loaded.
        auto backendOrders = std::make_shared<QList<PortfolioPendingOrder>>();
        backendOrders->append(order);
        // Records the effects in order: entry 0 is the cancel request, entry 1 its outcome. The
        // lambdas hold it by reference, so it has to be declared before the notifier.
        QStringList journal;
        auto notifier = std::make_unique<PortfolioChangeNotifier>(PortfolioTabDependencies{
            .balance = balance,
            .holdings = holdings,
            .navigator = navigator,
            .savingProfile = []() -> QCoro::Task<saving_product::SavingProfileV2> {
                co_return saving_product::SavingProfileV2{};
            },
            .livePrices = [this] { return prices.stream(); },
            .hiddenBalance = hidden,
            .pendingLoOrders = [backendOrders]() -> QCoro::Task<QList<PortfolioPendingOrder>> {
                co_return *backendOrders;
            },
            .cancelOrder = [backendOrders, refused, &journal](QString id) -> QCoro::Task<> {
                journal << QStringLiteral("cancel ") + id;
                // Matched meanwhile: the backend lists it no more and refuses the cancel.
                backendOrders->clear();
                // The throw follows the clear, so in the refused pass the card can go away only if
                // the orders are read again after the error.
                if (refused)
                    throw std::runtime_error("Lệnh đã khớp");
                co_return;
            },
            .confirmCancel = []() -> QCoro::Task<bool> { co_return true; },
            .loading = [](bool) {},
            .snackBar = [&journal](QString text) { journal << QStringLiteral("snack ") + text; },
            .showError = [&journal](std::exception_ptr) { journal << QStringLiteral("error"); },
        });
        settle();
        PortfolioInvestingPage page(*notifier);
        page.resize(390, 780);
        page.show();
        // The click below is delivered to the native window, which must be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        settle();
        ASSERT_EQ(page.findChildren<QWidget *>(QStringLiteral("pendingOrderCard")).size(), 1);
        QPushButton *cancel = nullptr;
        // Found by its label, since the card's buttons are told apart by nothing else here.
        for (QPushButton *button : page.findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("Huỷ"))
                cancel = button;
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(test::waitForTapToLand(*cancel, cancel->rect().center()));
        // Sent to the window at the button's position and not to the button itself, so anything
        // lying on top would take the click, as it would for a user.
        QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, test::windowPointOf(*cancel));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return page.findChildren<QWidget *>(QStringLiteral("pendingOrderCard")).isEmpty();
            },
            2000))
            << journal.join(u',').toStdString();
        // value() gives an empty string when there is no second entry, so a missing outcome fails
        // the comparison instead of reading past the end.
        EXPECT_EQ(journal.value(1),
                  refused ? QStringLiteral("error") : QStringLiteral("snack Cancelation submited"));
    }
}

// Follows the same row objects through ticks, a hidden spell, an idle push and a sale. Pointers
// are compared as well as texts, because rebuilt rows could show correct figures and still lose
// their expanded state.
TEST_F(PortfolioTabState, PriceTicksUpdateTheRowsInPlace)
{
    balance.next = DataSuccess<BalanceOverview>(account(1000));
    market::Portfolio held;
    held.holdings = {testHolding(QStringLiteral("AAA"), StockType::stock, 10, 25000,
                                 QStringLiteral("Bank"), Qt::red, 240000),
                     testHolding(QStringLiteral("BBB"), StockType::stock, 5, 20000,
                                 QStringLiteral("Steel"), Qt::blue, 100000)};
    holdings.next = DataSuccess<market::Portfolio>(held);
    SizeConfig::init(QSizeF(390, 780));
    auto notifier = makeNotifier();
    settle();
    PortfolioInvestingPage page(*notifier);
    PortfolioStockDistribution distribution(*notifier);
    PortfolioAssets assets(*notifier);
    for (QWidget *block : std::initializer_list<QWidget *>{&page, &distribution, &assets})
        block->show();
    // Kept as the reference list: comparing it later with a fresh findChildren() compares
    // addresses and order, so a replaced row is noticed.
    const auto items = page.findChildren<PortfolioStockItem *>();
    ASSERT_EQ(items.size(), 2);
    // The stock section, the first to open, shows its rows.
    const auto arrows = assets.findChildren<QLabel *>();
    const auto arrow = std::find_if(arrows.cbegin(), arrows.cend(), [](const QLabel *label) {
        return label->text() == QStringLiteral("▸");
    });
    ASSERT_NE(arrow, arrows.cend());
    // The arrow is a plain label; the click goes to its parent, the section header, which opens
    // the section.
    QTest::mouseClick((*arrow)->parentWidget(), Qt::LeftButton);
    const auto sectionAmounts =
        assets.findChildren<FigureLabel *>(QStringLiteral("sectionRowAmount"));
    ASSERT_FALSE(sectionAmounts.isEmpty());
    // A deleted row would clear the pointer, whatever address its successor takes.
    const QPointer<FigureLabel> stocksRow = sectionAmounts[0];
    const QString stocksBefore = stocksRow->text();
    // Expanding is state held by the row itself, which a rebuild would lose.
    items[0]->setExpanded(true);
    const auto valueOf = [](QWidget *row, const char *name) {
        return row->findChild<QLabel *>(QLatin1String(name))->text();
    };
    const QString priceBefore = valueOf(items[0], "holdingMarketPrice");
    const auto groupValues =
        distribution.findChildren<FigureLabel *>(QStringLiteral("distributionValue"));
    ASSERT_EQ(groupValues.size(), 2);
    const QString bankBefore = groupValues[0]->text();

    // Two different prices for AAA, each settled by itself, so the rows have to survive repeated
    // updates. BBB stays at the 20000 it was loaded with, so a change in the first group comes
    // from AAA.
    for (const qint64 price : {26000, 26500}) {
        prices.add(pricesOf({{QStringLiteral("AAA"), price}, {QStringLiteral("BBB"), 20000}}));
        settle();
    }
    EXPECT_EQ(page.findChildren<PortfolioStockItem *>(), items);
    EXPECT_TRUE(items[0]->isExpanded());
    EXPECT_EQ(items[0]->holding().marketPrice, 26500);
    EXPECT_NE(valueOf(items[0], "holdingMarketPrice"), priceBefore);
    EXPECT_EQ(distribution.findChildren<FigureLabel *>(QStringLiteral("distributionValue")),
              groupValues);
    EXPECT_NE(groupValues[0]->text(), bankBefore);
    ASSERT_TRUE(stocksRow);
    EXPECT_EQ(assets.findChildren<FigureLabel *>(QStringLiteral("sectionRowAmount")),
              sectionAmounts);
    EXPECT_NE(stocksRow->text(), stocksBefore);

    // Unseen, the rows keep their figures; they are right again the moment they show.
    page.hide();
    // Read after the hide, so this is the text the hidden row must keep while the next price
    // arrives.
    const QString priceSeen = valueOf(items[0], "holdingMarketPrice");
    prices.add(pricesOf({{QStringLiteral("AAA"), 27000}, {QStringLiteral("BBB"), 20000}}));
    settle();
    EXPECT_EQ(valueOf(items[0], "holdingMarketPrice"), priceSeen);
    page.show();
    // There is no settle() after show(): the figures have to be brought up to date while the page
    // is being shown, or the user would see a stale price first.
    EXPECT_EQ(items[0]->holding().marketPrice, 27000);
    EXPECT_NE(valueOf(items[0], "holdingMarketPrice"), priceSeen);

    // A push that moves none of the holdings changes nothing.
    QSignalSpy changes(notifier.get(), &CoreChangeNotifier::changed);
    // A new map object with the same prices for the two holdings and a symbol that is not held.
    // The notifier must compare the prices that matter to it; reacting to the new object alone
    // would emit `changed`.
    prices.add(pricesOf({{QStringLiteral("AAA"), 27000},
                         {QStringLiteral("BBB"), 20000},
                         {QStringLiteral("ZZZ"), 1000}}));
    settle();
    EXPECT_TRUE(changes.isEmpty());

    // BBB sold out: the rows are the remaining holding's.
    held.holdings.removeLast();
    holdings.next = DataSuccess<market::Portfolio>(held);
    test::runTask(notifier->refreshData());
    // A removed row that was still a child of the page would be counted here, so the old rows must
    // really have left it.
    const auto after = page.findChildren<PortfolioStockItem *>();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0]->holding().stockSymbol, QStringLiteral("AAA"));
    EXPECT_EQ(distribution.findChildren<FigureLabel *>(QStringLiteral("distributionValue")).size(),
              1);
}

TEST_F(PortfolioTabState, TheKindDropDownGroupsByThePickedKind)
{
    // Loaded before the widgets are built, since the labels take their texts from the
    // translations.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    balance.next = DataSuccess<BalanceOverview>(account(1000));
    market::Portfolio held;
    // One holding of each kind, each in a sector of its own, so the sector left after picking a
    // kind tells which filter was applied.
    held.holdings = {
        testHolding(QStringLiteral("AAA"), StockType::stock, 10, 25000, QStringLiteral("Bank")),
        testHolding(QStringLiteral("CAAA2601"), StockType::covered_warrant, 100, 900,
                    QStringLiteral("Issuer"))};
    holdings.next = DataSuccess<market::Portfolio>(held);
    auto notifier = makeNotifier();
    settle();
    QWidget window;
    window.resize(390, 780);
    // Owned by `window`. The window is declared after the notifier and so is destroyed first,
    // taking the widget along while the notifier still exists.
    auto *distribution = new PortfolioStockDistribution(*notifier, &window);
    distribution->setGeometry(window.rect());
    window.show();
    settle();
    auto *dropDown = distribution->findChild<PopupMenuBuilder *>();
    ASSERT_NE(dropDown, nullptr);
    const auto anchorText = [dropDown] {
        return dropDown->anchor()->findChild<QLabel *>()->text();
    };
    EXPECT_EQ(anchorText(), i18n(QStringLiteral("Shares")));

    qobject_cast<QPushButton *>(dropDown->anchor())->click();
    // Searched from the window and not from the distribution widget, as the opened menu need not
    // be a child of the latter.
    const auto items = window.findChildren<QPushButton *>(QStringLiteral("distributionKindItem"));
    ASSERT_EQ(items.size(), 3);
    items[1]->click();
    settle();
    EXPECT_EQ(notifier->stockFilterType(), StockFilterType::cw);
    EXPECT_EQ(anchorText(), i18n(QStringLiteral("covered_warrant")));
    ASSERT_EQ(notifier->sectors().size(), 1);
    EXPECT_EQ(notifier->sectors()[0].sector, QStringLiteral("Issuer"));
}

TEST(PortfolioSharingPicture, RendersAPngWithAReadableQrCode)
{
    const auto wallet = testWallet(
        1000, 0, {testHolding(QStringLiteral("AAA"), StockType::stock, 1, 500, {}, Qt::red, 400)});
    auto *picture =
        new SharingTemplate(new ProfitLossSharing(wallet), ShareTemplateMeidQuery::normal);
    // The size is logical and 2.0 scales it: 360 becomes exactly 720 pixels wide, while 720 is a
    // ceiling, so the height may be anything up to 1440.
    const QByteArray png = test::runTask(renderToPng(picture, 360, 720, false, 2.0));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    EXPECT_EQ(image.width(), 720);
    EXPECT_LE(image.height(), 1440);

    // The pixel checks below depend on the drawing scale: a dark pixel at (4, 4) means the light
    // border is at most four pixels wide, so changing border or module size calls for new
    // coordinates.
    const QImage code = qrCodeImage(appDownloadUrl());
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.width(), code.height());
    // The finder pattern's corner module is dark, the quiet zone light.
    EXPECT_EQ(code.pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(code.pixel(0, 0), qRgb(255, 255, 255));
}

// Milliseconds are padded to three digits, 42 giving "042". The optional second argument adds
// three more, so 7 makes "042007"; without it the name ends at the milliseconds.
TEST(PortfolioSharingPicture, FileNamesCarryTheLocalTime)
{
    const QDateTime at(QDate(2024, 3, 1), QTime(9, 5, 7, 42));
    EXPECT_EQ(sharingFileName(at), QStringLiteral("portfolio_share_2024-03-01 09:05:07.042.png"));
    EXPECT_EQ(sharingFileName(at, 7),
              QStringLiteral("portfolio_share_2024-03-01 09:05:07.042007.png"));
}

} // namespace
} // namespace tovra::portfolio
