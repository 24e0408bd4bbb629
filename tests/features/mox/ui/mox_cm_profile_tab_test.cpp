/*
 * Tests the contest tab on another contestant's profile, with plain labels in place of the real
 * cards. Holdings, order pages and live prices are prepared in the fixture, then open() builds the
 * tab inside a real scroll area. Scrolling to its end is what triggers paging. Results are read
 * from the label texts, the footer status and the calls logged by the fake service, so queued work
 * has to be settled before each check.
 */
#include "features/live_stock/kit/live_stock_aware.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/profile/mox_cm_profile_bloc.h"
#include "features/mox/ui/profile/mox_cm_profile_tab.h"
#include "mox_ui_fixture.h"
#include "support/recording_navigation.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QScrollArea>
#include <QScrollBar>

namespace tovra::mox::test {
namespace {

// The number is used twice: in the id a card shows, such as "o5", and as eventOrderId, the cursor
// for the next page.
buysell::Order contestOrder(int id)
{
    buysell::Order order;
    order.id = QStringLiteral("o") + QString::number(id);
    order.stockSymbol = QStringLiteral("FPT");
    order.eventOrderId = id;
    return order;
}

QList<buysell::Order> ordersFrom(int first, int count)
{
    QList<buysell::Order> page;
    for (int id = first; id < first + count; ++id)
        page.append(contestOrder(id));
    return page;
}

// A marketPrice of 0 stands for a price that is missing, which the stopped contestant's test
// relies on.
market::HoldingStock held(const QString &symbol, qint64 marketPrice)
{
    market::HoldingStock holding;
    holding.stockSymbol = symbol;
    holding.availableQuantity = 100;
    holding.avgCost = 20'000;
    holding.marketPrice = marketPrice;
    return holding;
}

/// Another contestant's profile tab inside a short scrolling profile, with cards that say what
/// they were built with.
class MoxCmProfileTabTest : public MoxUiTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, around the hooks installed here.
        MoxUiTest::SetUp();
        MoxUiHooks hooks;
        hooks.cards.holdingCard = [](const market::HoldingStock &holding, MoxHoldingActions,
                                     QWidget *parent) -> QWidget * {
            auto *card = new QLabel(holding.stockSymbol + QLatin1Char(' ') +
                                        QString::number(holding.marketPrice),
                                    parent);
            card->setObjectName(QStringLiteral("holding"));
            // Fixed heights make the content taller than the 500 pixel viewport: five cards take
            // at least 600, so there is something to scroll.
            card->setMinimumHeight(120);
            return card;
        };
        hooks.cards.orderCard = [](const buysell::Order &order, std::function<void()>,
                                   QWidget *parent) -> QWidget * {
            auto *card = new QLabel(order.id, parent);
            card->setObjectName(QStringLiteral("order"));
            card->setMinimumHeight(120);
            return card;
        };
        // Hands out the fixture's own bloc by reference through a captured this, so the hooks must
        // be cleared before the fixture goes.
        hooks.market.livePrices = [this]() -> live_stock::LiveStockBloc & { return prices; };
        configureMoxUi(std::move(hooks));
    }

    void TearDown() override
    {
        // Destroys the tab with the scroll area while the hooks and price bloc it uses still
        // exist.
        scroll.reset();
        configureMoxUi({});
        MoxUiTest::TearDown();
    }

    // Opens the tab for a contestant with the given status. holdings and pages are copied into the
    // fake here, so a test must fill them before calling. The scroll area owns the tab, and the
    // returned pointer is valid until TearDown.
    MoxCmProfileTab *open(community::MoxStatus status)
    {
        community::CmProfile profile;
        profile.id = QStringLiteral("u-rival");
        profile.contestStatus = status;
        auto fake = std::make_unique<FakeMoxService>();
        service = fake.get();
        service->holdings.holdings = holdings;
        service->historyPages = pages;
        auto *tab = new MoxCmProfileTab(
            profile, std::make_unique<MoxCmProfileBloc>(navigation, profile, std::move(fake)));
        scroll = std::make_unique<QScrollArea>();
        scroll->setWidgetResizable(true);
        scroll->setWidget(tab);
        scroll->resize(375, 500);
        scroll->show();
        settle();
        return tab;
    }

    // Sends prices and then advances the test clock by one frame interval, since live updates
    // reach the holdings per frame and not at the moment of the event.
    void push(const QList<QPair<QString, qint64>> &matched)
    {
        prices.add(live_stock::UpdateLiveStockEvent{pricesOf(matched)});
        m_clock.advance(std::chrono::milliseconds(live_stock::LiveStockAware::kFrameMs));
        settle();
    }

    static void settle()
    {
        // One flush can queue more work, such as a load whose result rebuilds cards and changes
        // the layout, so several rounds are run.
        for (int i = 0; i < 5; ++i)
            flush();
    }

    void scrollToEnd()
    {
        QScrollBar *bar = scroll->verticalScrollBar();
        // The maximum is read at the moment of the call, so it includes cards added by earlier
        // pages.
        bar->setValue(bar->maximum());
        settle();
    }

    QList<market::HoldingStock> holdings;
    std::deque<QList<buysell::Order>> pages;
    FakeMoxService *service = nullptr;
    ::tovra::test::RecordingNavigation navigation;
    live_stock::LiveStockBloc prices;
    std::unique_ptr<QScrollArea> scroll;
};

TEST_F(MoxCmProfileTabTest, APlayingContestantsHoldingsFollowLivePrices)
{
    holdings = {held(QStringLiteral("FPT"), 20'000), held(QStringLiteral("VNM"), 70'000)};
    // Sent before the tab opens, so the first build already shows FPT at 21,000 instead of its
    // stored 20,000. VNM has no live price yet and keeps 70,000.
    push({{QStringLiteral("FPT"), 21'000}});
    MoxCmProfileTab *tab = open({.isPlaying = true});
    EXPECT_EQ(textsOf(tab, QStringLiteral("holding")),
              (QStringList{QStringLiteral("FPT 21000"), QStringLiteral("VNM 70000")}));
    push({{QStringLiteral("FPT"), 21'500}, {QStringLiteral("VNM"), 69'000}});
    EXPECT_EQ(textsOf(tab, QStringLiteral("holding")),
              (QStringList{QStringLiteral("FPT 21500"), QStringLiteral("VNM 69000")}));
}

TEST_F(MoxCmProfileTabTest, AStoppedContestantsHoldingsTakeOnlyAMissingPriceOnce)
{
    holdings = {held(QStringLiteral("FPT"), 0), held(QStringLiteral("VNM"), 70'000)};
    // Both symbols have a live price, but only FPT, stored as 0, takes it. VNM keeps its stored
    // 70,000.
    push({{QStringLiteral("FPT"), 21'000}, {QStringLiteral("VNM"), 71'000}});
    MoxCmProfileTab *tab = open({.cancel = vietnam(12, 5, 10)});
    const QStringList first{QStringLiteral("FPT 21000"), QStringLiteral("VNM 70000")};
    EXPECT_EQ(textsOf(tab, QStringLiteral("holding")), first);
    // The filled-in price is now fixed too: neither holding moves.
    push({{QStringLiteral("FPT"), 25'000}, {QStringLiteral("VNM"), 75'000}});
    EXPECT_EQ(textsOf(tab, QStringLiteral("holding")), first);
}

// The history loads on its first visit and a page more each time the profile is pulled up at
// its end, until a page comes back empty.
TEST_F(MoxCmProfileTabTest, TheHistoryPagesByPullUpUntilAnEmptyPage)
{
    pages = {ordersFrom(1, 5), ordersFrom(6, 5), {}};
    MoxCmProfileTab *tab = open({.isPlaying = true});
    auto *tabs = static_cast<TovraTabBar *>(tab->tabBar());
    // Leaves and revisits the history tab to show that coming back does not load the first page
    // again.
    tabs->setCurrentIndex(1);
    settle();
    tabs->setCurrentIndex(0);
    settle();
    tabs->setCurrentIndex(1);
    settle();
    EXPECT_EQ(service->count(QStringLiteral("getOrderHistory -")), 1) << "one first page";
    EXPECT_EQ(textsOf(tab, QStringLiteral("order")).size(), 5);
    ASSERT_NE(tab->refresher(), nullptr);

    scrollToEnd();
    // The cursor is the eventOrderId of the last loaded order. A page of five is followed by
    // another request, so a short page does not end the history.
    EXPECT_EQ(service->count(QStringLiteral("getOrderHistory 5")), 1) << "after the last loaded";
    EXPECT_EQ(textsOf(tab, QStringLiteral("order")).size(), 10);
    EXPECT_EQ(tab->refreshController().footerStatus(), LoadStatus::idle);

    scrollToEnd();
    EXPECT_EQ(service->count(QStringLiteral("getOrderHistory 10")), 1);
    EXPECT_FALSE(tab->bloc().state().historyHasMore);
    EXPECT_EQ(tab->refreshController().footerStatus(), LoadStatus::noMore);
    // A scroll bar reports only real changes of value, so it goes to the top first; otherwise the
    // next scroll to the end would do nothing and prove nothing.
    scroll->verticalScrollBar()->setValue(0);
    scrollToEnd();
    EXPECT_EQ(service->calls.filter(QStringLiteral("getOrderHistory")).size(), 3)
        << "an empty page ends the paging";
    EXPECT_EQ(textsOf(tab, QStringLiteral("order")).size(), 10);
}

TEST_F(MoxCmProfileTabTest, AFailedPageKeepsTheOrdersAndShowsTheFailedFooter)
{
    pages = {ordersFrom(1, 5), ordersFrom(6, 5)};
    MoxCmProfileTab *tab = open({.isPlaying = true});
    static_cast<TovraTabBar *>(tab->tabBar())->setCurrentIndex(1);
    settle();
    // Set after the first page has loaded, so only the request made by pulling up fails.
    service->failure = QStringLiteral("history down");
    scrollToEnd();
    EXPECT_EQ(tab->refreshController().footerStatus(), LoadStatus::failed);
    EXPECT_EQ(textsOf(tab, QStringLiteral("order")).size(), 5);
    // The failure must not count as the end of the history, or the page could not be asked for
    // again.
    EXPECT_TRUE(tab->bloc().state().historyHasMore);
}

// The portfolio's list never pages: pulled up there, nothing is asked.
TEST_F(MoxCmProfileTabTest, ThePortfolioDoesNotPage)
{
    // Five holdings make the portfolio scrollable, so the pull up really reaches an end.
    holdings = {held(QStringLiteral("FPT"), 1), held(QStringLiteral("VNM"), 1),
                held(QStringLiteral("HPG"), 1), held(QStringLiteral("MWG"), 1),
                held(QStringLiteral("VIC"), 1)};
    pages = {ordersFrom(1, 5)};
    open({.isPlaying = true});
    scrollToEnd();
    EXPECT_TRUE(service->calls.filter(QStringLiteral("getOrderHistory")).isEmpty());
}

} // namespace
} // namespace tovra::mox::test
