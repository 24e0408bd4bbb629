// A trader buys, sells and follows from every place that offers it: the stock page's trade bar,
// the portfolio's holding row, the stock page's star and the search results.

#include <QAbstractButton>
#include <QPushButton>

#include "app/app_scope.h"
#include "core/debug_log.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_repository.h"
#include "features/community/feed/ui/stock_tab/cm_stock_detail_tab.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_screen.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_tab.h"
#include "features/market/ui/stock_detail_v2/stock_app_bar.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "features/market/ui/stock_detail_v2/stock_trade_bar.h"
#include "features/portfolio/portfolio_pages.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_screen_v2.h"
#include "features/search_global/ui/search_result_rows.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_item_row.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "order_flow_steps.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "support/screenshot_folder.h"
#include "widgets/lists/nested_scroll_view.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tovra::test {
namespace {

using Json = nlohmann::ordered_json;

// Trades and follows through the pages while a log sink collects the body of each order request,
// so a test can check what the client sent as well as what the ledger and the screens show. The
// helpers wait for a screen to reach a state and hand it back. They record a failure but can't end
// the calling test, so callers check the returned pointers.
class TradeEverywhereE2E : public OrderFlowPages
{
protected:
    void SetUp() override
    {
        OrderFlowPages::SetUp();
        // The sink captures this, so it must not outlive the fixture. While it is installed, log
        // lines are not passed on to the previous sink.
        m_previousSink = setLogSink([this](const QString &line) {
            // The order request as the client logs it: its body follows "--data-raw '".
            const qsizetype at = line.indexOf(QStringLiteral("--data-raw '"));
            // Both marks are needed: the first shows that the line carries a request body, the
            // second that the request concerns an order.
            if (at < 0 || !line.contains(QStringLiteral("\"order_buy_sell\"")))
                return;
            // 12 is the length of the marker up to and including its opening quote, and chopped(1)
            // drops the closing quote: --data-raw '{"a":1}' gives {"a":1}. This relies on the body
            // being the last thing on the line.
            const QString body = line.mid(at + 12).chopped(1);
            // With exceptions turned off, text that is not JSON becomes a discarded value instead
            // of throwing inside the logger. It is still counted, and fails the is_object() check
            // in the test that reads the bodies.
            m_orderBodies.push_back(Json::parse(body.toStdString(), nullptr, false));
        });
    }
    void TearDown() override
    {
        // The old sink returns before the base teardown, so anything logged while the application
        // closes no longer reaches this object.
        setLogSink(m_previousSink);
        OrderFlowPages::TearDown();
    }

    /// The trading screen on the Sell side once it knows the holding.
    trading::TradingScreen *sellSide(double availableQty)
    {
        // EXPECT and not ASSERT, because GoogleTest's fatal checks can only be used in functions
        // that return void. A wrong page ends in the null return below.
        EXPECT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::trading::TradingScreen"); }));
        auto *screen = qobject_cast<trading::TradingScreen *>(topPage());
        if (!screen)
            return nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            // Tab 1 is the Sell side. The quantities are compared exactly, which works because
            // they are whole numbers of shares held in doubles. If the wait runs out, the failure
            // is recorded and the screen is still returned.
            return screen->currentTab() == 1 && screen->notifier().order().has_value() &&
                   screen->notifier().availableQty() == availableQty;
        })) << "available: "
            << screen->notifier().availableQty();
        return screen;
    }

    // Enters only the amount and confirms with the mailed code. A failed ASSERT leaves this helper
    // alone, not the test that called it, so the test carries on with the failure recorded.
    void sellAtMarket(trading::TradingScreen *screen, const QString &shares)
    {
        typeInto(screen, "amountField", shares);
        buysell::BuySellProcess *process = confirmByMail(screen);
        ASSERT_NE(process, nullptr);
        ASSERT_TRUE(pagesWaitFor([&] { return shows(process, "Match order succeed"); }))
            << "shown: " << process->view().title.toStdString();
    }

    /// The window as the trader sees it, kept when pictures were asked for.
    void picture(const char *name) const
    {
        settleForPicture(300);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    // Set in SetUp and handed back in TearDown.
    LogSink m_previousSink;
    // One entry for each logged order request, in the order they were logged. GoogleTest builds a
    // new fixture for each test, so it starts empty.
    std::vector<Json> m_orderBodies;
};

// Follows one holding through three orders. With h shares at the start, the buy of 100 gives h +
// 100, the stock page's sale of 50 leaves h + 50, and the portfolio row's sale of 50 brings it
// back to h.
TEST_F(TradeEverywhereE2E, BuyThenSellFromTheStockPageAndFromThePortfolioRow)
{
    openTheTradingSession(20261216);
    launch(kFlowTrader);
    // Read from the ledger before the first order, so the later figures hold whatever the trader
    // already owns.
    const double heldBefore = heldQuantity(ledger(), "FPT");

    buysell::BuySellProcess *bought = marketBuy(QStringLiteral("FPT"), QStringLiteral("100"));
    ASSERT_NE(bought, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return shows(bought, "Match order succeed"); }));

    // The stock page offers "Bán" for the held stock and opens the Sell side with the holding.
    open(QStringLiteral("/stockScreenV2"), market::StockDetalArgs{QStringLiteral("FPT"), {}},
         "tovra::market::StockScreenV2");
    auto *stock = qobject_cast<market::StockScreenV2 *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] {
        // The bar and its button can each be missing while the page loads, so both are checked
        // before visibility is asked.
        return stock->tradeBar() && stock->tradeBar()->sellButton() &&
               stock->tradeBar()->sellButton()->isVisible();
    })) << "no Sell on the page of a held stock";
    picture("stock_page_sell");
    pagesTap(stock->tradeBar()->sellButton());
    // Waiting for the new quantity also proves that the purchase has reached the screen before
    // anything is sold.
    trading::TradingScreen *fromStock = sellSide(heldBefore + 100);
    ASSERT_NE(fromStock, nullptr);
    sellAtMarket(fromStock, QStringLiteral("50"));

    // The portfolio's holding row trades the rest.
    open(QStringLiteral("main_tab_bar"));
    auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
    ASSERT_NE(tabs, nullptr);
    pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::categories));
    portfolio::PortfolioTab *tab = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        tab = tabs->findChild<portfolio::PortfolioTab *>();
        // The wallet must have arrived too, not just the tab, before the holdings are looked for.
        return tab && tab->isVisible() && tab->notifier().wallet().has_value();
    }));
    tab->screen()->setCurrentTab(1);
    QPushButton *trade = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // The rows are searched afresh on each poll, since they may appear or be replaced as the
        // data arrives.
        for (QWidget *row : tab->findChildren<QWidget *>(QStringLiteral("portfolioStockItem"))) {
            const auto buttons = row->findChildren<QPushButton *>();
            // Gives the row's button with exactly this text, or null. A row shows its symbol as a
            // button too, so finding "FPT" identifies the row, and the trade button is then taken
            // from that same row.
            const auto of = [&](const QString &text) {
                const auto found =
                    std::find_if(buttons.begin(), buttons.end(),
                                 [&](const QPushButton *button) { return button->text() == text; });
                return found == buttons.end() ? nullptr : *found;
            };
            if (of(QStringLiteral("FPT")))
                trade = of(i18n(QStringLiteral("portfolio_trade")));
        }
        return trade != nullptr;
    })) << "no FPT holding row with its trade action";
    trade->click();
    // 50 of the 100 bought shares are already sold, so the row must offer the starting quantity
    // plus 50.
    trading::TradingScreen *fromRow = sellSide(heldBefore + 50);
    ASSERT_NE(fromRow, nullptr);
    // The list of holdings is requested straight from the notifier, so that it is loaded when the
    // picture is taken.
    fromRow->notifier().getHoldingCompanies();
    EXPECT_TRUE(pagesWaitFor([&] { return !fromRow->notifier().holdingCompanies().isEmpty(); }));
    picture("sell_tab_holdings");
    sellAtMarket(fromRow, QStringLiteral("50"));
    EXPECT_EQ(heldQuantity(ledger(), "FPT"), heldBefore);

    // The order history lists the three orders.
    auto &orders = buysell::buySellInjector().get<buysell::BuySellRepository>();
    const auto history = runTask(orders.getUserOrders(std::nullopt, 1, {}));
    const auto fpt =
        std::count_if(history.items.begin(), history.items.end(), [](const buysell::Order &order) {
            return order.stockSymbol == QLatin1String("FPT");
        });
    // At least three and not exactly three, since the trader may have older FPT orders in the
    // history.
    EXPECT_GE(fpt, 3);

    // Every order carried the wallet's balances.
    ASSERT_EQ(m_orderBodies.size(), 3u);
    for (const Json &body : m_orderBodies) {
        // A body that could not be parsed stops the test here, before its fields are read.
        ASSERT_TRUE(body.is_object());
        EXPECT_TRUE(body["cash_balance"].is_number()) << body.dump();
        EXPECT_TRUE(body["stock_balance"].is_number()) << body.dump();
    }
}

// Follows FPT from the stock page into a list made for this test, then checks that a search row
// built afterwards shows the same state.
TEST_F(TradeEverywhereE2E, TheStarAddsToAnExistingListAndTheSearchRowShowsItsCheckMark)
{
    launch(kFlowTrader);
    auto &lists = watch_list_v2::watchListV2Injector().get<watch_list_v2::WatchListBloc>();
    lists.add(watch_list_v2::RefreshState{});
    watch_list::WatchList banks;
    banks.name = QStringLiteral("Ngân hàng");
    banks.stocks = {QStringLiteral("VCB")};
    // The new list is sent without an id. It counts as stored only once it comes back with one,
    // which is what created() looks for.
    lists.add(watch_list_v2::CreateWatchList{banks});
    // The demo user's seeded lists hold neither FPT nor a list of this name.
    const auto created = [&]() -> const watch_list::WatchList * {
        // The result points into the bloc's state, so it is good only until that state changes.
        // That is why the id is copied below and created() is called again after the update.
        for (const watch_list::WatchList &list : lists.state().data)
            if (list.name == banks.name && !list.id.isEmpty())
                return &list;
        return nullptr;
    };
    ASSERT_TRUE(pagesWaitFor([&] { return created() != nullptr; }));
    const QString listId = created()->id;

    open(QStringLiteral("/stockScreenV2"), market::StockDetalArgs{QStringLiteral("FPT"), {}},
         "tovra::market::StockScreenV2");
    auto *stock = qobject_cast<market::StockScreenV2 *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return stock->appBar()->followStar()->isVisible(); }));
    EXPECT_FALSE(stock->notifier().isFollowing);
    pagesTap(stock->appBar()->followStar());
    watch_list_v2::WatchListItemRow *row = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // The sheet is an overlay that may not be open yet, so each poll has to allow for null.
        if (!topOverlay())
            return false;
        for (auto *each : topOverlay()->findChildren<watch_list_v2::WatchListItemRow *>(
                 QStringLiteral("watchListRow")))
            if (each->property("watchListId").toString() == listId && each->isVisible())
                row = each;
        return row != nullptr;
    })) << "the add-to-lists sheet did not open with the stored list";
    pagesTap(row);
    pagesTap(topOverlay()->findChild<RoundedTovraButton *>(QStringLiteral("watchListAddToLists")));
    // Both must hold at once: the star has turned and the sheet has closed.
    ASSERT_TRUE(pagesWaitFor([&] { return stock->notifier().isFollowing && !topOverlay(); }))
        << "the star does not show FPT followed";
    // Looked up again, since adding the stock changed the state the earlier pointer referred to.
    ASSERT_NE(created(), nullptr);
    EXPECT_TRUE(created()->stocks.contains(QStringLiteral("FPT")));

    // A search result row of FPT now shows the check mark of a followed stock.
    market::CompanySimple fpt;
    fpt.symbol = QStringLiteral("FPT");
    fpt.name = QStringLiteral("FPT");
    m_app->scope().liveStockBloc().add(live_stock::ListenNewLiveStockStreamEvent{});
    // The tile has no parent, so show() makes it a window of its own. As a local it is destroyed
    // at the end of the test body, before the fixture takes down the application whose bloc it
    // uses.
    search_global::SearchStockResultTile tile(m_app->scope().liveStockBloc(), fpt);
    tile.show();
    // The card is null until the tile has its data, so it can't be asked for straight after
    // show().
    ASSERT_TRUE(pagesWaitFor([&] { return tile.card() != nullptr; }));
    EXPECT_TRUE(tile.card()->data().watched);
    EXPECT_EQ(tile.card()->statusIcon(), QStringLiteral("icons/watch_list/check_button.svg"));
}

// Checks the covered warrant's page in two parts: the tabs it shares with the stock page, then the
// title that changes with the scroll position and back again.
TEST_F(TradeEverywhereE2E, TheWarrantsTabsAreTheStockPagesOverviewWithItsFiguresAndCommunity)
{
    launch(kFlowTrader);
    const auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
    // The lookup supplies the warrant detail that the route needs. The same route opens
    // CoveredWarrantScreen with it and StockScreenV2 where the FPT tests pass an empty one.
    const auto found = runTask(useCases->getListCompanyBySymbols({QStringLiteral("CFPT2501")}));
    ASSERT_EQ(found.size(), 1);
    ASSERT_TRUE(found.front().cwDetail);
    open(QStringLiteral("/stockScreenV2"),
         market::StockDetalArgs{QStringLiteral("CFPT2501"), found.front().cwDetail},
         "tovra::market::CoveredWarrantScreen");
    auto *warrant = qobject_cast<market::CoveredWarrantScreen *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return !warrant->isLoadingShown(); }));
    auto *overview = warrant->findChild<market::StockOverviewTab *>();
    ASSERT_NE(overview, nullptr) << "the Introduce tab is the stock page's overview";
    EXPECT_EQ(overview->chips().size(), 3) << "overview, events and news";
    // Looked up once, outside the wait, so the widget must already exist here even if it is still
    // hidden. A null pointer would let the wait run out and fail.
    auto *figures = overview->findChild<QWidget *>(QStringLiteral("coveredWarrantFigures"));
    ASSERT_TRUE(pagesWaitFor([&] { return figures && figures->isVisible(); }));
    picture("warrant_introduce_tab");
    EXPECT_NE(warrant->findChild<community::CmStockDetailTab *>(), nullptr)
        << "the community tab is the stock page's";
    EXPECT_EQ(warrant->findChild<QWidget *>(QStringLiteral("StockCommunityPlaceholder")), nullptr);

    // Scrolled past 18 % of the screen's height, the title trades the name for price and change
    // once the scroll has rested; a short scroll keeps the name.
    const QString name = warrant->titleSubtitle()->text();
    ASSERT_FALSE(name.isEmpty());
    // The cast drops the fraction: a height of 1080 gives 194.4, so 194. The first scroll then
    // stops at 184, just short of the limit, and the next 20 bring it to 204, just past it.
    const int threshold = int(SizeConfig::screenHeight() * 0.18);
    warrant->body()->scrollBy(threshold - 10);
    drainEvents(5);
    // Waits twice the title's delay, so a change wrongly set off by the short scroll would have
    // shown by now.
    QTest::qWait(market::CoveredWarrantScreen::kTitleDebounceMs * 2);
    EXPECT_FALSE(warrant->isTitleCollapsed());
    warrant->body()->scrollBy(20);
    // No events are processed between the scroll and this check, so the delay can't have run out
    // yet.
    EXPECT_FALSE(warrant->isTitleCollapsed()) << "the title waits for the scroll to rest";
    ASSERT_TRUE(pagesWaitFor([&] { return warrant->isTitleCollapsed(); }));
    const market::Stock &quote = *warrant->notifier().stock;
    // The expected text is built from the notifier's own quote, with two spaces between price and
    // change, because the figures themselves are not fixed by the test.
    EXPECT_EQ(warrant->titleSubtitle()->text(),
              quote.priceStock() + QStringLiteral("  ") +
                  text_helper::compatDoubleText(quote.priceChangePercent, 2) + QStringLiteral("%"));
    // isHidden() asks whether the widget itself was hidden, whereas isVisible() would also be
    // false because of a hidden parent.
    EXPECT_TRUE(warrant->findChild<QWidget *>(QStringLiteral("cwDescription"))->isHidden());
    picture("warrant_scrolled");
    warrant->tabBar()->setCurrentIndex(2);
    drainEvents(20);
    picture("warrant_community_tab");
    // Scrolling back by the current offset lands at the top whatever was scrolled before: from 204
    // it moves by -204.
    warrant->body()->scrollBy(-warrant->body()->outerOffset());
    ASSERT_TRUE(pagesWaitFor([&] { return !warrant->isTitleCollapsed(); }));
    EXPECT_EQ(warrant->titleSubtitle()->text(), name);
}

// At the desktop's size the trade bar takes the window-scaled measures and is as high as its
// buttons need, their labels whole; its Buy opens the order entry on the Buy side.
TEST_F(TradeEverywhereE2E, TheWarrantsTradeBarIsScaledToTheWindowAndSizedToItsButtons)
{
    // The window is resized after the launch and before the page opens, and the events are drained
    // in between, so the page is laid out for the new size from the start.
    launch(kFlowTrader);
    m_app->resize(540, 1080);
    drainEvents(5);
    const auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
    const auto found = runTask(useCases->getListCompanyBySymbols({QStringLiteral("CFPT2501")}));
    ASSERT_EQ(found.size(), 1);
    open(QStringLiteral("/stockScreenV2"),
         market::StockDetalArgs{QStringLiteral("CFPT2501"), found.front().cwDetail},
         "tovra::market::CoveredWarrantScreen");
    auto *warrant = qobject_cast<market::CoveredWarrantScreen *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return !warrant->isLoadingShown(); }));
    auto *bar = warrant->findChild<QWidget *>(QStringLiteral("cwTradeBar"));
    ASSERT_NE(bar, nullptr);
    QPushButton *buy = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        for (auto *button : bar->findChildren<QPushButton *>())
            if (button->isVisible() && button->text() == QStringLiteral("Mua"))
                buy = button;
        return buy != nullptr;
    }));
    // Lets pending layout work finish before the sizes are read.
    drainEvents(5);
    const int buttonHeight = qRound(SizeConfig::calculateVertical(44));
    EXPECT_EQ(buy->height(), buttonHeight);
    // Top margin, button and bottom margin are each rounded before they are added. At a scale of
    // 1.12 they would be 13 + 49 + 18 = 80, while rounding the scaled total of 80.64 would give 81
    // and miss by a pixel.
    EXPECT_EQ(bar->height(), qRound(SizeConfig::calculateVertical(12)) + buttonHeight +
                                 qRound(SizeConfig::calculateVertical(16)));
    EXPECT_GE(buy->width(), buy->sizeHint().width()) << "the label is cut";
    // The bar's rectangle is moved into the application window's coordinates, since contains()
    // compares it with a rectangle that starts at 0,0. The whole bar has to fit, not just a part
    // of it.
    const QRect drawn(bar->mapTo(m_app.get(), QPoint(0, 0)), bar->size());
    EXPECT_TRUE(m_app->rect().contains(drawn)) << "the bar runs off the window";
    picture("warrant_trade_bar_540");

    ASSERT_TRUE(waitForTapToLand(*buy, buy->rect().center()));
    // The click goes to the native window at the button's position and not to the button object,
    // so Qt delivers it to whatever lies there. A widget covering the button would take it and the
    // test would fail.
    QTest::mouseClick(buy->window()->windowHandle(), Qt::LeftButton, {}, windowPointOf(*buy));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::trading::TradingScreen"); }));
    // Tab 0 is the Buy side, the counterpart of the 1 that sellSide() waits for.
    EXPECT_EQ(qobject_cast<trading::TradingScreen *>(topPage())->currentTab(), 0);
}

} // namespace
} // namespace tovra::test
