/*
 * Drives the whole trading screen against a fake data source and a fake navigator. A test fills
 * the source, calls open(), which builds the screen and lets its queued work run, then acts
 * through the notifier, the widgets or real window clicks. Results are read from the widgets, from
 * the tracked events and from what the navigator recorded, such as the confirmation arguments.
 * Tests that click where a widget is drawn must first show the window and wait until it is
 * exposed. Anything that takes time, such as a delayed load or a closing menu, is awaited with a
 * condition instead of a single settle().
 */
#include "features/trading/ui/trading_screen.h"

#include "core/i18n.h"
#include "fake_trading_data_source.h"
#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/trading/ui/components/trading_wallet_switch.h"
#include "features/trading/ui/pages/buy_page.h"
#include "features/trading/ui/pages/my_holding_stocks.h"
#include "features/trading/ui/pages/sell_page.h"
#include "features/trading/ui/pages/trading_side_header.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/controls/rounded_tovra_button.h"

#include "shared/layout/size_config.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace tovra::trading {
namespace {

using fakes::FakeTradingDataSource;
using fakes::FakeTradingNavigator;

// A HOSE stock with one level in its order book, 50 đ apart: a price of 25,000 gives 24,950 and
// 25,000, 100 each. The stock number 7 has to come out again in the confirmation test.
market::Stock quote(const QString &symbol, qint64 price)
{
    market::Stock stock;
    stock.symbol = symbol;
    stock.stockNo = QStringLiteral("7");
    stock.exchange = QStringLiteral("HOSE");
    stock.matchedPrice = price;
    stock.orderBook[0] = {price - 50, 100, price, 100};
    return stock;
}

// Tests keep the screen in a local variable, so it is destroyed before the source, the navigator
// and the recorders here that its callbacks write to.
class TradingScreenTest : public ::testing::Test
{
protected:
    // Set the source's balances, holdings and contest flags before calling this, because the
    // screen begins loading while it opens.
    std::unique_ptr<TradingScreen> open(TradingChangeNotifier::Opening opening,
                                        bool afterEkycTrade = false)
    {
        SizeConfig::init(QSizeF(390, 780));
        // This overwrites any company facts a test has set, so a test that needs other limits must
        // assign them after open().
        source.company = TradingCompanyFacts{QStringLiteral("HOSE"), false, QStringLiteral("26750"),
                                             QStringLiteral("23250"), QStringLiteral("25000")};
        TradingScreen::Args args;
        // Stands in for the real stock list: it notes which account the list was built for and
        // keeps the tap callback, so a test can choose a stock by calling pickStock. A later list
        // replaces the callback of the earlier one.
        args.makeStockList = [this](bool contest, BuyPage::OnStockTap onTap, QWidget *parent) {
            listsForContest.push_back(contest);
            pickStock = std::move(onTap);
            return new QWidget(parent);
        };
        args.track = [this](QString event) { events.append(event); };
        args.afterEkycTrade = afterEkycTrade;
        auto screen =
            std::make_unique<TradingScreen>(source, navigator, std::move(opening), std::move(args));
        settle();
        return screen;
    }

    // Several passes, because handling one event may post another that a single pass could miss.
    // It does not wait for timers still to fire; those need QTest::qWaitFor.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    FakeTradingDataSource source;
    FakeTradingNavigator navigator;
    // One entry for each list built, true for the contest account, so it also shows how often the
    // list was rebuilt.
    std::vector<bool> listsForContest;
    // Empty until the screen has asked for a list, hence the ASSERT_TRUE before it is called.
    BuyPage::OnStockTap pickStock;
    QStringList events;
};

// A stock in the opening skips the list, page 0, and lands on the form, page 1.
TEST_F(TradingScreenTest, OpenedFromAStockShowsTheFormWithTheSymbol)
{
    TradingChangeNotifier::Opening opening;
    opening.stock = quote(QStringLiteral("FPT"), 25000);
    auto screen = open(opening);
    EXPECT_EQ(screen->currentTab(), 0);
    EXPECT_EQ(screen->buyPage()->currentPage(), 1);
    EXPECT_EQ(screen->buyPage()->header()->symbolText(), QStringLiteral("FPT"));
    EXPECT_FALSE(screen->buyPage()->header()->isUnderlined());
    // isHidden() reads the widget's own flag, so it gives an answer although this screen is never
    // shown; isVisible() would be false here whatever the chooser does.
    EXPECT_FALSE(screen->orderTypeChooser()->isHidden());
    // The whole list is compared, so an event from the stock list page would fail the test as
    // well.
    EXPECT_EQ(events, QStringList{QStringLiteral("trade_buy_input")});
}

TEST_F(TradingScreenTest, TheGiftsFirstBuyGoesByMoneyWhateverUnitWasLastUsed)
{
    // By shares its amount field takes no typing and no chip shows: the form would be dead.
    source.storedUnit = OrderUnit::Shares;
    TradingChangeNotifier::Opening opening;
    opening.stock = quote(QStringLiteral("FPT"), 118000);
    auto screen = open(opening, true);
    EXPECT_EQ(screen->notifier().orderUnit(), OrderUnit::Dollars);
    screen->selectTab(1);
    settle();
    // The rule is for buying alone. Selling goes by shares, and the return to Buy must bring money
    // back although the stored unit is still Shares.
    EXPECT_EQ(screen->notifier().orderUnit(), OrderUnit::Shares);
    screen->selectTab(0);
    settle();
    EXPECT_EQ(screen->notifier().orderUnit(), OrderUnit::Dollars);
    // The order keeps a unit of its own, which has to follow the notifier's.
    EXPECT_EQ(screen->notifier().order()->orderUnit, OrderUnit::Dollars);
}

TEST_F(TradingScreenTest, OpenedWithoutAStockPicksOneFromTheList)
{
    auto screen = open({});
    BuyPage *buy = screen->buyPage();
    EXPECT_EQ(buy->currentPage(), 0);
    // With no symbol chosen the header holds six spaces, and the comparison is exact.
    EXPECT_EQ(buy->header()->symbolText(), QStringLiteral("      "));
    EXPECT_TRUE(buy->header()->isUnderlined());
    EXPECT_TRUE(screen->orderTypeChooser()->isHidden());
    // One list so far, built for the own account.
    EXPECT_EQ(listsForContest, std::vector<bool>{false});

    ASSERT_TRUE(pickStock);
    pickStock(quote(QStringLiteral("VNM"), 70000));
    settle();
    EXPECT_EQ(buy->currentPage(), 1);
    EXPECT_EQ(buy->header()->symbolText(), QStringLiteral("VNM"));
    EXPECT_FALSE(screen->orderTypeChooser()->isHidden());
    // A click on the header leads back to the list but does not drop the choice: the notifier
    // still holds VNM.
    buy->header()->click();
    EXPECT_EQ(buy->currentPage(), 0);
    EXPECT_EQ(screen->notifier().stockChange()->symbol, QStringLiteral("VNM"));
    EXPECT_TRUE(events.contains(QStringLiteral("trade_buy_stock_listt")));
}

TEST_F(TradingScreenTest, SellSideLoadsAndFiltersTheHoldings)
{
    // HFPT has no company name, so the filter below can find it by its symbol alone.
    source.ownHoldingList = {{QStringLiteral("FPT"), 100, 21000, QStringLiteral("FPT Corp")},
                             {QStringLiteral("VNM"), 10, 70000, QStringLiteral("Vinamilk")},
                             {QStringLiteral("HFPT"), 5, 9000, QString()}};
    TradingChangeNotifier::Opening opening;
    opening.side = OrderBuySell::Sell;
    auto screen = open(opening);
    settle();
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_EQ(screen->notifier().orderUnit(), OrderUnit::Shares);
    MyHoldingStocks *holdings = screen->sellPage()->holdings();
    EXPECT_EQ(holdings->shownSymbols(),
              (QStringList{QStringLiteral("FPT"), QStringLiteral("VNM"), QStringLiteral("HFPT")}))
        << "in holding order";
    EXPECT_EQ(screen->notifier().holdingName(QStringLiteral("VNM")), QStringLiteral("Vinamilk"));
    EXPECT_EQ(navigator.loadingShown, 1) << "one overlay for both accounts' loads";
    EXPECT_EQ(navigator.loadingHidden, 1);
    // Lower-case text matches upper-case symbols, and anywhere in them: fp finds FPT and HFPT but
    // not VNM.
    screen->notifier().filterHoldingCompany(QStringLiteral("fp"));
    EXPECT_EQ(holdings->shownSymbols(),
              (QStringList{QStringLiteral("FPT"), QStringLiteral("HFPT")}));
    // A filter without a match has its own text, different from the one for an account without
    // stock.
    screen->notifier().filterHoldingCompany(QStringLiteral("zz"));
    EXPECT_EQ(holdings->emptyText(), i18n(QStringLiteral("stock_not_match")));
    screen->notifier().filterHoldingCompany(QString());
    EXPECT_EQ(holdings->shownSymbols().size(), 3);
}

// Declared ahead because the next test uses it before its definition further down.
void clickWhereDrawn(const QWidget &widget);

// A holding is chosen as a person taps its row: the form waits behind the loading overlay for
// the symbol's company detail, then opens on it. A warrant's row carries its terms (the
// underlying's logo) and every row keeps its watch-list mark.
TEST_F(TradingScreenTest, ChoosingAHoldingWaitsBehindTheOverlayForItsCompany)
{
    market::CWDetail terms;
    terms.underlyingAsset = QStringLiteral("FPT");
    source.ownHoldingList = {
        {QStringLiteral("FPT"), 100, 21000, QStringLiteral("Công ty Cổ phần FPT")},
        {QStringLiteral("CFPT2501"), 500, 1200,
         QStringLiteral("Chứng quyền FPT/ACBS/Call/EU/Cash/12M/01"), terms}};
    TradingChangeNotifier::Opening opening;
    opening.side = OrderBuySell::Sell;
    auto screen = open(opening);
    // The symbols and the quotes are two parallel lists and must stay in the same order.
    const auto map =
        std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
            {QStringLiteral("FPT"), QStringLiteral("CFPT2501")},
            {std::make_shared<const market::Stock>(quote(QStringLiteral("FPT"), 118500)),
             std::make_shared<const market::Stock>(quote(QStringLiteral("CFPT2501"), 1200))}));
    source.prices.add(map);
    screen->resize(540, 1080);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    settle();

    MyHoldingStocks *holdings = screen->sellPage()->holdings();
    const auto cards = holdings->findChildren<market::LiveStockCard *>();
    ASSERT_EQ(cards.size(), 2);
    market::LiveStockCard *warrant = nullptr;
    market::LiveStockCard *share = nullptr;
    // The conditional yields one of the two pointers as the target of the assignment. With exactly
    // two cards, both pointers being set proves there is one of each kind.
    for (auto *card : cards)
        (card->data().symbol == QStringLiteral("CFPT2501") ? warrant : share) = card;
    ASSERT_TRUE(warrant && share);
    EXPECT_EQ(warrant->data().cwDetail, terms);
    EXPECT_FALSE(share->data().cwDetail);
    for (auto *card : cards)
        EXPECT_FALSE(card->data().hideWatchedMark) << card->data().symbol.toStdString();

    // Set after open(), which assigns limits of its own. The ceiling of 126500 found at the end
    // can therefore only come from the load that the tap starts.
    source.company = TradingCompanyFacts{QStringLiteral("HOSE"), false, QStringLiteral("126500"),
                                         QStringLiteral("110500"), QStringLiteral("118500")};
    // Long enough for the checks after the click, which itself waits about 20 ms, to run while the
    // load is still pending.
    source.companyDelayMs = 300;
    // Opening on the sell side has already shown and hidden the overlay, so the tap is measured
    // against these counts and not against zero.
    const int shownBefore = navigator.loadingShown;
    const int hiddenBefore = navigator.loadingHidden;
    clickWhereDrawn(*share);
    EXPECT_EQ(navigator.loadingShown, shownBefore + 1);
    EXPECT_EQ(navigator.loadingHidden, hiddenBefore) << "the overlay left before the detail";
    EXPECT_EQ(screen->sellPage()->currentPage(), 0) << "the form opened before its detail";
    // Waits for the overlay to go, not for a fixed time; the form may open only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.loadingHidden == hiddenBefore + 1; }, 3000));
    settle();
    EXPECT_EQ(screen->sellPage()->currentPage(), 1);
    EXPECT_EQ(source.companiesAsked.back(), QStringLiteral("FPT"));
    ASSERT_TRUE(screen->notifier().companyDetail());
    EXPECT_EQ(screen->notifier().companyDetail()->ceilPrice, QStringLiteral("126500"));
    EXPECT_EQ(screen->notifier().ownHolding()->symbol, QStringLiteral("FPT"));
    // The picture is an extra for people to look at; without a folder it is skipped and the test
    // result stays the same.
    if (!test::screenshotFolder().isEmpty())
        screen->grab().save(test::screenshotFolder() +
                            QStringLiteral("/trading_sell_form_540.png"));
}

// The order-type chooser belongs to a chosen symbol: the Sell tab starts from its holdings list.
TEST_F(TradingScreenTest, TheSellTabHidesTheBuysOrderTypeChooserUntilAHoldingIsChosen)
{
    source.ownHoldingList = {{QStringLiteral("FPT"), 100, 21000, QStringLiteral("FPT Corp")}};
    TradingChangeNotifier::Opening opening;
    opening.stock = quote(QStringLiteral("FPT"), 25000);
    auto screen = open(opening);
    screen->show();
    // Makes sure the chooser is showing on the Buy side first; otherwise the check at the end
    // would prove nothing about the tab change.
    ASSERT_FALSE(screen->orderTypeChooser()->isHidden());
    // The tab is found by its translated label, so the look-up follows whatever language is
    // loaded.
    QAbstractButton *sellTab = nullptr;
    for (QAbstractButton *button : screen->findChildren<QAbstractButton *>())
        if (button->text() == i18n(QStringLiteral("Sell")))
            sellTab = button;
    ASSERT_NE(sellTab, nullptr);
    sellTab->click();
    settle();
    EXPECT_EQ(screen->currentTab(), 1);
    EXPECT_TRUE(screen->orderTypeChooser()->isHidden());
}

// No holdings are set in the source, so the sell page must show the no-stock text and not the one
// for a filter without a match.
TEST_F(TradingScreenTest, WithoutHoldingsTheSellPageSaysSo)
{
    auto screen = open({});
    screen->selectTab(1);
    settle();
    EXPECT_EQ(screen->notifier().orderBuySell(), OrderBuySell::Sell);
    EXPECT_EQ(screen->sellPage()->holdings()->emptyText(),
              i18n(QStringLiteral("You have no any stock")));
    EXPECT_TRUE(screen->sellPage()->header()->isUnderlined());
}

TEST_F(TradingScreenTest, ConfirmationCarriesTheCompletedOrder)
{
    // 2,000,000 of the 10,000,000 is blocked, so the confirmation must offer 8,000,000.
    source.own = TradingBalance{10'000'000, 2'000'000};
    source.ownHoldingList = {{QStringLiteral("FPT"), 100, 21000}};
    TradingChangeNotifier::Opening opening;
    opening.stock = quote(QStringLiteral("FPT"), 25000);
    // The holding arrives with the opening; its 100 shares and average cost of 21,000 must reach
    // the confirmation unchanged.
    opening.holding = TradingHolding{QStringLiteral("FPT"), 100, 21000};
    opening.trackingParams =
        QHash<QString, QString>{{QStringLiteral("from"), QStringLiteral("cm")}};
    opening.copiedPost = market::CopiedPost{.postId = QStringLiteral("cm-post-003")};
    auto screen = open(opening);
    TradingChangeNotifier &notifier = screen->notifier();
    // Called directly, so the test does not depend on an amount being typed or on the button being
    // enabled.
    notifier.toConfirm();
    ASSERT_TRUE(navigator.confirmed);
    // The trade button waits for the confirmation to close.
    auto *action =
        screen->buyPage()->findChild<RoundedTovraButton *>(QStringLiteral("tradeAction"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->args().disabled);
    const buysell::BuySellConfirmArguments &arguments = *navigator.confirmed;
    EXPECT_EQ(arguments.order.stockSymbol, QStringLiteral("FPT"));
    EXPECT_EQ(arguments.order.stockNo, QStringLiteral("7"));
    EXPECT_EQ(arguments.order.orderBuySell, OrderBuySell::Buy);
    EXPECT_EQ(arguments.order.eventType, buysell::OrderEventType::NORMAL);
    EXPECT_EQ(arguments.orderUnit, notifier.orderUnit());
    EXPECT_EQ(arguments.availableAmount, 8'000'000);
    EXPECT_EQ(arguments.availableQty, 100);
    EXPECT_EQ(arguments.holdingAvgCost, 21000);
    EXPECT_EQ(arguments.exchange, QStringLiteral("HOSE"));
    EXPECT_EQ(arguments.trackingParams, opening.trackingParams);
    // A market order carries the post it copies on to the confirmation.
    ASSERT_TRUE(arguments.copiedPost);
    EXPECT_EQ(arguments.copiedPost->postId, QStringLiteral("cm-post-003"));
}

// A contest entrant moves between the two accounts from the switch above the pages.
TEST_F(TradingScreenTest, TheWalletSwitchMovesAnEntrantBetweenTheAccounts)
{
    // The expected labels below are literal Vietnamese, so the test cannot go on without that
    // language.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    source.registered = true;
    source.running = true;
    source.own = TradingBalance{10'000'000, 0};
    source.contest = TradingBalance{5'500'000, 0};
    auto screen = open({});
    screen->resize(540, 1080);
    screen->show();
    settle();
    TradingWalletSwitch *wallet = screen->walletSwitch();
    ASSERT_FALSE(wallet->isHidden());
    EXPECT_EQ(wallet->shownText(), QStringLiteral("Tài khoản \uFE0FTovra"));

    wallet->open();
    // choose() tells whether the open menu accepted the row, not whether the account changed; the
    // fund case below depends on that difference.
    ASSERT_TRUE(wallet->choose(true));
    settle();
    EXPECT_TRUE(screen->notifier().isWalletMox());
    EXPECT_EQ(wallet->shownText(), QStringLiteral("Tài khoản \uFE0FTovra Moxcup ⚽\uFE0F"));
    // Changing the account builds a second list, this time for the contest.
    EXPECT_EQ(listsForContest, (std::vector<bool>{false, true})) << "the list leaves out CW/ETF";
    EXPECT_FALSE(wallet->choose(false)) << "the menu closes with the choice";
    // The menu takes time to close, and it must be gone before it is opened again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wallet->isMenuShown(); }, 2000));

    // An index fund trades on the own account only: the switch stays on it.
    wallet->open();
    ASSERT_TRUE(wallet->choose(false));
    ASSERT_TRUE(pickStock);
    pickStock(quote(QStringLiteral("E1VFVN30"), 20000));
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wallet->isMenuShown(); }, 2000));
    wallet->open();
    // The menu accepts the row, yet the account stays as it was because E1VFVN30 is chosen.
    ASSERT_TRUE(wallet->choose(true));
    settle();
    EXPECT_FALSE(screen->notifier().isWalletMox());
    EXPECT_EQ(wallet->shownText(), QStringLiteral("Tài khoản \uFE0FTovra"));
    screen->notifier().toConfirm();
    ASSERT_TRUE(navigator.confirmed);
    // A refused switch must not leave a trace in the order, which would otherwise carry the
    // contest's MX type.
    EXPECT_EQ(navigator.confirmed->order.eventType, buysell::OrderEventType::NORMAL);
}

/// A person's click where `widget` is drawn, sent to the window it is drawn in.
void clickWhereDrawn(const QWidget &widget)
{
    // A failed ASSERT leaves this helper but not the test that called it. A caller that must stop
    // there wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(test::waitForTapToLand(widget, widget.rect().center()));
    // The click goes to the native window, so Qt picks the widget under the point. A widget
    // covered by another would not get it, which a click sent straight to the widget would hide.
    QTest::mouseClick(widget.window()->windowHandle(), Qt::LeftButton, {},
                      test::windowPointOf(widget));
    QTest::qWait(20);
}

// The switch opens from its words, not only from its chevron, and a menu row takes a click on
// its text; the contest order then names the stock's exchange.
TEST_F(TradingScreenTest, TheWalletSwitchAnswersItsWordsAndAContestOrderNamesItsExchange)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    source.registered = true;
    source.running = true;
    source.own = TradingBalance{10'000'000, 0};
    source.contest = TradingBalance{5'500'000, 0};
    TradingChangeNotifier::Opening opening;
    // The contest's lists hand over a stock without its exchange.
    opening.stock = quote(QStringLiteral("FPT"), 25000);
    // quote() fills in HOSE, so it has to be removed here for the check at the end to mean
    // anything.
    opening.stock->exchange.clear();
    auto screen = open(opening);
    screen->resize(540, 1080);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    settle();
    TradingWalletSwitch *wallet = screen->walletSwitch();
    QLabel *words = nullptr;
    for (QLabel *label : wallet->findChildren<QLabel *>())
        if (label->text().contains(QStringLiteral("Tovra")))
            words = label;
    ASSERT_NE(words, nullptr);
    clickWhereDrawn(*words);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wallet->isMenuShown(); }, 2000))
        << "a click on the words opens the menu";
    QTest::qWait(300);
    // Grabs the screen and not the trading widget, so that a menu in a window of its own is in the
    // picture too.
    QGuiApplication::primaryScreen()->grabWindow(0).save(test::screenshotFolder() +
                                                         QStringLiteral("/wallet_switch_menu.png"));
    // The row is looked for under every top-level widget, so it does not matter which window holds
    // the menu.
    QWidget *contestRow = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *row = top->findChild<QWidget *>(QStringLiteral("walletSwitchContest")))
            contestRow = row;
    ASSERT_NE(contestRow, nullptr);
    auto *rowWords = contestRow->findChild<QLabel *>();
    ASSERT_NE(rowWords, nullptr);
    clickWhereDrawn(*rowWords);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->notifier().isWalletMox(); }, 2000))
        << "a click on a row's text chooses it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wallet->isMenuShown(); }, 2000));

    screen->notifier().toConfirm();
    ASSERT_TRUE(navigator.confirmed);
    EXPECT_EQ(navigator.confirmed->order.eventType, buysell::OrderEventType::MX);
    // The stock came without an exchange, so HOSE has to be filled in from elsewhere; the company
    // facts set in open() carry it.
    EXPECT_EQ(navigator.confirmed->order.exchange, QStringLiteral("HOSE"));
}

/// The Sell tab, then the contest account from the wallet switch, as a person clicks them.
void sellOnTheContestWallet(TradingScreen &screen)
{
    QAbstractButton *sellTab = nullptr;
    for (QAbstractButton *button : screen.findChildren<QAbstractButton *>())
        if (button->text() == i18n(QStringLiteral("Sell")))
            sellTab = button;
    ASSERT_NE(sellTab, nullptr);
    clickWhereDrawn(*sellTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.currentTab() == 1; }, 2000));
    TradingWalletSwitch *wallet = screen.walletSwitch();
    clickWhereDrawn(*wallet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wallet->isMenuShown(); }, 2000));
    QWidget *contestRow = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *row = top->findChild<QWidget *>(QStringLiteral("walletSwitchContest")))
            contestRow = row;
    ASSERT_NE(contestRow, nullptr);
    clickWhereDrawn(*contestRow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.notifier().isWalletMox(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wallet->isMenuShown(); }, 2000));
}

// Both accounts hold the warrant, and only the contest's look-up found its terms: the contest's
// row is named and drawn from the contest's list, not the own one's.
TEST_F(TradingScreenTest, TheContestWalletsRowsComeFromItsOwnList)
{
    source.registered = true;
    source.running = true;
    market::CWDetail terms;
    terms.underlyingAsset = QStringLiteral("FPT");
    const QString warrant = QStringLiteral("CFPT2501");
    // The same warrant has another name, quantity and cost in each list, and the own one lacks the
    // terms. A row built from the wrong list is thus recognised by its name.
    source.ownHoldingList = {{warrant, 300, 1000, QStringLiteral("CFPT2501 portfolio")},
                             {QStringLiteral("FPT"), 10, 21000, QStringLiteral("FPT Corp")}};
    source.contestHoldingList = {
        {warrant, 100, 1100, QStringLiteral("Chứng quyền FPT/KIS/Call/EU/Cash/12M/01"), terms}};
    auto screen = open({});
    source.prices.add(
        std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
            {warrant}, {std::make_shared<const market::Stock>(quote(warrant, 1200))})));
    screen->resize(540, 1080);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    settle();
    // Without this wrapper a failure inside the helper would let the test run on with the own
    // account still selected.
    ASSERT_NO_FATAL_FAILURE(sellOnTheContestWallet(*screen));
    settle();

    MyHoldingStocks *holdings = screen->sellPage()->holdings();
    // FPT is held in the own account only, so it must be gone.
    EXPECT_EQ(holdings->shownSymbols(), QStringList{warrant});
    // The row's object name is a fixed prefix plus the symbol, which finds the card without
    // relying on its position.
    auto *row =
        holdings->findChild<market::LiveStockCard *>(QStringLiteral("LiveStockCard_") + warrant);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->data().name, QStringLiteral("Chứng quyền FPT/KIS/Call/EU/Cash/12M/01"));
    EXPECT_EQ(row->data().cwDetail, terms);
}

// Whether the Sell page offers a list is the portfolio's own wallet's answer, whichever account
// is traded; the lists themselves are the account's.
TEST_F(TradingScreenTest, ThePortfoliosWalletDecidesWhetherTheSellPageHasAList)
{
    const QString noStock = i18n(QStringLiteral("You have no any stock"));
    // walletHoldsStock and the own list are set independently to show which one decides. An empty
    // wallet hides the rows even where a list has entries. In the last row the wallet holds stock
    // but the list is empty, so the no-match text appears instead of the no-stock one.
    const struct
    {
        const char *name;
        bool walletHoldsStock;
        bool ownHolds;
        bool contest;
        QStringList rows;
        QString emptyText;
    } cases[] = {
        {"own list, empty wallet", false, true, false, {}, noStock},
        {"contest list, empty wallet", false, true, true, {}, noStock},
        {"contest list, no own list", true, false, true, {QStringLiteral("VNM")}, {}},
        {"no own list, wallet holds",
         true,
         false,
         false,
         {},
         i18n(QStringLiteral("stock_not_match"))},
    };
    for (const auto &c : cases) {
        // Adds the row's name to a failure message, since the checks sit on the same lines for all
        // rows.
        SCOPED_TRACE(c.name);
        source.registered = true;
        source.running = true;
        source.walletHoldsStock = c.walletHoldsStock;
        // The source is shared by the whole loop, so the own list of the row before must be
        // cleared.
        source.ownHoldingList.clear();
        if (c.ownHolds)
            source.ownHoldingList = {{QStringLiteral("FPT"), 10, 21000, QStringLiteral("FPT")}};
        source.contestHoldingList = {{QStringLiteral("VNM"), 5, 70000, QStringLiteral("VNM")}};
        TradingChangeNotifier::Opening opening;
        opening.side = OrderBuySell::Sell;
        auto screen = open(opening);
        screen->resize(540, 1080);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        settle();
        if (c.contest) {
            ASSERT_NO_FATAL_FAILURE(sellOnTheContestWallet(*screen));
        }
        settle();
        MyHoldingStocks *holdings = screen->sellPage()->holdings();
        EXPECT_EQ(holdings->shownSymbols(), c.rows);
        EXPECT_EQ(holdings->emptyText(), c.emptyText);
        // isVisible() is right here because the screen is shown: it also counts a hidden parent,
        // not just the field's own flag.
        EXPECT_EQ(holdings->searchField()->isVisible(), c.walletHoldsStock);
    }
}

TEST_F(TradingScreenTest, TheWalletSwitchNeedsARunningContestAndARegistration)
{
    // One condition is missing in each pair, so a switch that looked at just one of them would
    // show up in one of the two runs.
    for (const auto &[registered, running] : {std::pair{true, false}, std::pair{false, true}}) {
        source.registered = registered;
        source.running = running;
        auto screen = open({});
        EXPECT_TRUE(screen->walletSwitch()->isHidden()) << registered << running;
    }
}

} // namespace
} // namespace tovra::trading
