/*
 * Checks the rules of the order form at the level of its notifier, with no widgets: which messages
 * appear, when trading is allowed, what each account has available and when data is loaded again.
 * The fixture builds a notifier over the fake source and navigator, lets its coroutines finish,
 * then a test picks a unit and type, feeds text to calculateCost and reads the state back.
 * Balances and holdings are put into the source before the step that loads them, and settle() has
 * to follow whatever is answered through the event loop.
 */
#include "features/trading/ui/trading_change_notifier.h"

#include "core/i18n.h"
#include "fake_trading_data_source.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace tovra::trading {
namespace {

using buysell::StockOrderType;
using fakes::FakeTradingDataSource;
using fakes::FakeTradingNavigator;

// Prices are in whole đồng. The matched price stays at 25,000 whatever the bid and offer are, so a
// test can tell which of the three a result was worked out from.
market::Stock quote(const QString &symbol, qint64 bid, qint64 offer)
{
    market::Stock stock;
    stock.symbol = symbol;
    stock.stockNo = QStringLiteral("7");
    stock.exchange = QStringLiteral("HOSE");
    stock.matchedPrice = 25000;
    stock.orderBook[0].bid = bid;
    stock.orderBook[0].offer = offer;
    return stock;
}

// The two limits lie 1,750 đ, or 7 %, either side of 25,000 đ: 26,750 is the ceiling and 23,250
// the floor. kRangeText and the escrow sum of the covered warrant test depend on these numbers.
TradingCompanyFacts hoseCompany()
{
    return TradingCompanyFacts{QStringLiteral("HOSE"), false, QStringLiteral("26750"),
                               QStringLiteral("23250"), QStringLiteral("25000")};
}

// The floor and ceiling of hoseCompany() in thousands of đồng with a decimal comma; the two must
// change together.
const QString kRangeText = QStringLiteral("Bạn chỉ có thể đặt lệnh trong khoảng 23,25 đến 26,75");

class TradingChangeNotifierTest : public ::testing::Test
{
protected:
    // Replaces the notifier of an earlier call, so a reference returned before is dead once this
    // returns. The source and the navigator live on: the cached unit, the counters and the last
    // callbacks carry over from one opening to the next within a test.
    TradingChangeNotifier &open(OrderBuySell side, std::optional<market::Stock> stock,
                                std::optional<TradingHolding> holding = std::nullopt,
                                WalletType wallet = WalletType::normal, bool cwTerms = false)
    {
        // The source gives the same facts as the opening, so a load of the company detail does not
        // change the limits under the test.
        source.company = hoseCompany();
        TradingChangeNotifier::Opening opening;
        opening.coveredWarrantTerms = cwTerms;
        opening.stock = std::move(stock);
        opening.company = hoseCompany();
        opening.holding = std::move(holding);
        opening.side = side;
        opening.walletType = wallet;
        notifier = std::make_unique<TradingChangeNotifier>(source, navigator, opening);
        // Lets what the constructor started, such as reading the balance, finish before the test
        // looks at the state.
        settle();
        return *notifier;
    }

    // One pass may not be enough, since a resumed coroutine can post further events. The count is
    // fixed, so the loop ends even if something keeps posting; an answer held back by a real delay
    // may not have come by then.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    /// Picks the unit and type as the order-unit picker would.
    void pick(OrderUnit unit, OrderType type)
    {
        // Makes the notifier hand its callback to the fake navigator, which is then called in
        // place of a tap.
        notifier->toPickOrderUnit();
        // A failed ASSERT leaves only this helper, not the test that called it; it keeps an empty
        // std::function from being called.
        ASSERT_TRUE(navigator.picked);
        navigator.picked(BuySellOptionDto{unit, type});
    }

    // Price is in thousands of đồng with a decimal comma, so "25,5" is 25,500 đ. The calculation
    // comes last, when both texts are in place.
    void typeLimit(const QString &price, const QString &shares)
    {
        notifier->setLimitPriceText(price);
        notifier->setAmountText(shares);
        notifier->calculateCost(shares);
    }

    // Declared before the notifier, which holds on to them, so that they are destroyed after it.
    FakeTradingDataSource source;
    FakeTradingNavigator navigator;
    std::unique_ptr<TradingChangeNotifier> notifier;
};

TEST_F(TradingChangeNotifierTest, LimitBuyShowsTheRulesMessagesAndTradesOnlyWithoutThem)
{
    // Enough cash for every order below, so a refusal comes from the price or the quantity and not
    // from the balance.
    source.own = TradingBalance{100000000, 0};
    auto &state = open(OrderBuySell::Buy, quote(QStringLiteral("FPT"), 25300, 25400));
    pick(OrderUnit::Shares, OrderType::LO);
    EXPECT_EQ(source.storedUnit, OrderUnit::Shares);

    // 25,530 đ is not a multiple of the 50 đ step that applies at this price.
    typeLimit(QStringLiteral("25,53"), QStringLiteral("10"));
    EXPECT_EQ(state.limitPriceMessage(),
              QStringLiteral("Bước giá giao dịch phải là 50 đồng/cổ phiếu."));
    EXPECT_FALSE(state.isAllowTrade());
    // 25,500 đ fits the step, so the price message clears. The 301 shares cost 7,675,500 đ, well
    // within the cash, and are refused for their number alone.
    typeLimit(QStringLiteral("25,5"), QStringLiteral("301"));
    EXPECT_TRUE(state.limitPriceMessage().isEmpty());
    EXPECT_FALSE(state.limitQuantityMessage().isEmpty());
    EXPECT_FALSE(state.isAllowTrade());
    // A warning alone does not hold the order back.
    typeLimit(QStringLiteral("25,5"), QStringLiteral("300"));
    EXPECT_FALSE(state.limitPriceWarning().isEmpty());
    EXPECT_TRUE(state.isAllowTrade());
    // Without a price there is no order to place, even though the quantity is one that passes
    // elsewhere.
    typeLimit(QString(), QStringLiteral("10"));
    EXPECT_FALSE(state.isAllowTrade());
}

TEST_F(TradingChangeNotifierTest, OneConfirmationOpensUntilItCloses)
{
    source.own = TradingBalance{100000000, 0};
    auto &state = open(OrderBuySell::Buy, quote(QStringLiteral("FPT"), 25300, 25400));
    pick(OrderUnit::Shares, OrderType::LO);
    typeLimit(QStringLiteral("25,5"), QStringLiteral("10"));
    // The first call opens the page and marks the state as confirming; while that mark stands the
    // second call must not reach the navigator, or the order could be confirmed twice.
    state.toConfirm();
    state.toConfirm(); // a double click
    EXPECT_EQ(navigator.confirmsOpened, 1);
    EXPECT_TRUE(state.isConfirming());
    // Plays the closing of the page. This callback is what clears the mark; without it the form
    // could not open a confirmation again.
    navigator.confirmClosed();
    EXPECT_FALSE(state.isConfirming());
    state.toConfirm();
    EXPECT_EQ(navigator.confirmsOpened, 2);
}

TEST_F(TradingChangeNotifierTest, LimitBuyBeyondBuyingPowerIsAmountOutOfRange)
{
    // 100 shares at 25,500 đ are 2,550,000 đ and a fee of 6,375 đ.
    const struct
    {
        qint64 cash;
        QString message;
    } cases[] = {{1000000, i18n(QStringLiteral("Amount out of range"))},
                 {2556374, i18n(QStringLiteral("Amount out of range"))},
                 {2556375, {}}};
    // The last two rows differ by 1 đ around the total of 2,556,375 đ: cash equal to cost plus fee
    // is enough, one đồng less is not.
    for (const auto &c : cases) {
        // Set before open(), because the balance is loaded when the form opens and not at each
        // calculation.
        source.own = TradingBalance{c.cash, 0};
        auto &state = open(OrderBuySell::Buy, quote(QStringLiteral("FPT"), 25300, 25400));
        pick(OrderUnit::Shares, OrderType::LO);
        typeLimit(QStringLiteral("25,5"), QStringLiteral("100"));
        EXPECT_EQ(state.limitPriceMessage(), c.message) << c.cash;
        EXPECT_EQ(state.isAllowTrade(), c.message.isEmpty()) << c.cash;
    }
}

TEST_F(TradingChangeNotifierTest, LimitSellWarnsBelowTheBidAndChecksTheHolding)
{
    auto &state = open(OrderBuySell::Sell, quote(QStringLiteral("FPT"), 25300, 25400),
                       TradingHolding{QStringLiteral("FPT"), 50, 20000});
    pick(OrderUnit::Shares, OrderType::LO);
    // 25,200 đ is under the bid of 25,300 đ, which gives a warning, while 60 shares against 50
    // held give a message. Only the message blocks the order.
    typeLimit(QStringLiteral("25,2"), QStringLiteral("60"));
    EXPECT_EQ(state.limitPriceWarning(),
              QStringLiteral("Lệnh bán của bạn đang có mức giá thấp hơn thị giá hiện tại."));
    EXPECT_EQ(state.limitQuantityMessage(), i18n(QStringLiteral("Shares out of range")));
    // A tenth of a share at the same price: sales may be fractional, and the price under the bid
    // does not stop the order.
    typeLimit(QStringLiteral("25,2"), QStringLiteral("0,1"));
    EXPECT_TRUE(state.limitQuantityMessage().isEmpty());
    EXPECT_TRUE(state.isAllowTrade());
}

TEST_F(TradingChangeNotifierTest, MarketOrderRules)
{
    const QString sharesOut = i18n(QStringLiteral("Shares out of range"));
    const QString minimumAmount = i18n(QStringLiteral("The minimum of amount is: {minimum}"),
                                       {{QStringLiteral("minimum"), QStringLiteral("10.000")}});
    // One row is one form opened afresh at 25,000 đ for both bid and offer, so shares and money
    // convert by the same price on either side.
    struct Case
    {
        const char *label;
        OrderBuySell side;
        OrderUnit unit;
        // Shares held; 0 opens the form with no holding at all rather than with a holding of zero.
        double held;
        // Text as typed: a point groups thousands of đồng and a comma marks the decimals of
        // shares, so "10.000" is ten thousand đồng and "0,2" a fifth of a share.
        const char *input;
        QString buyMessage;
        QString sellMessage;
        bool allowed;
        // Last and with a default, so that only the rows about the cash limit have to give it.
        qint64 cash = 1000000;
    };
    const QString amountOut = i18n(QStringLiteral("Amount out of range"));
    // The small sales turn on 0.2 share, worth 5,000 đ at this price: refused against 0.1 held,
    // accepted against 0.3, though under the 10,000 đ a buy needs. In the rows that do not fit,
    // 400,000,000,000,000 x 25,000 is 10^19, beyond the 9.22 x 10^18 a qint64 holds. The buy by
    // money spends the full 1,000,000 đ, so no fee is added on top of typed money, unlike a buy by
    // shares.
    const Case cases[] = {
        {"buy 9.999 đ",
         OrderBuySell::Buy,
         OrderUnit::Dollars,
         0,
         "9.999",
         minimumAmount,
         {},
         false},
        {"buy 10.000 đ", OrderBuySell::Buy, OrderUnit::Dollars, 0, "10.000", {}, {}, true},
        {"sell by shares, nothing held",
         OrderBuySell::Sell,
         OrderUnit::Shares,
         0,
         "1",
         {},
         sharesOut,
         false},
        {"sell by money, nothing held",
         OrderBuySell::Sell,
         OrderUnit::Dollars,
         0,
         "100.000",
         {},
         i18n(QStringLiteral("Your #share invalid to sell")),
         false},
        {"sell more than held",
         OrderBuySell::Sell,
         OrderUnit::Shares,
         5,
         "6",
         {},
         sharesOut,
         false},
        // A sale below the minimum is still held against the holding.
        {"small sale above the holding",
         OrderBuySell::Sell,
         OrderUnit::Shares,
         0.1,
         "0,2",
         {},
         sharesOut,
         false},
        {"small sale within the holding",
         OrderBuySell::Sell,
         OrderUnit::Shares,
         0.3,
         "0,2",
         {},
         {},
         true},
        {"small sale by money above the holding",
         OrderBuySell::Sell,
         OrderUnit::Dollars,
         0.1,
         "5.000",
         {},
         sharesOut,
         false},
        // Their cost does not fit in whole đồng: once it wrapped negative and passed.
        {"buy whose cost does not fit",
         OrderBuySell::Buy,
         OrderUnit::Shares,
         0,
         "400000000000000",
         sharesOut,
         {},
         false},
        {"sale whose value does not fit",
         OrderBuySell::Sell,
         OrderUnit::Shares,
         5,
         "400000000000000",
         {},
         sharesOut,
         false},
        {"sell the whole holding", OrderBuySell::Sell, OrderUnit::Shares, 5, "5", {}, {}, true},
        // 100 shares at 25,000 đ cost 2,500,000 đ and a fee of 6,250 đ.
        {"buy with cash equal to the total",
         OrderBuySell::Buy,
         OrderUnit::Shares,
         0,
         "100",
         {},
         {},
         true,
         2506250},
        {"buy one đồng short of the total",
         OrderBuySell::Buy,
         OrderUnit::Shares,
         0,
         "100",
         amountOut,
         {},
         false,
         2506249},
        {"buy by money with all the cash",
         OrderBuySell::Buy,
         OrderUnit::Dollars,
         0,
         "1.000.000",
         {},
         {},
         true,
         1000000},
    };
    for (const Case &c : cases) {
        source.own = TradingBalance{c.cash, 0};
        std::optional<TradingHolding> holding;
        if (c.held > 0)
            holding = TradingHolding{QStringLiteral("FPT"), c.held, 20000};
        auto &state = open(c.side, quote(QStringLiteral("FPT"), 25000, 25000), holding);
        // Sales open by shares and buys by the cached unit, which the source keeps from earlier
        // rows. Whether a pick is needed therefore depends on the rows before, and comparing with
        // the live state keeps the table free of any order.
        if (c.unit != state.orderUnit())
            pick(c.unit, OrderType::MO);
        state.calculateCost(QLatin1String(c.input));
        // The buy message is compared for buys alone; the sell message is compared for both sides
        // and has to stay empty on a buy.
        if (c.side == OrderBuySell::Buy) {
            EXPECT_EQ(state.buyMessage(), c.buyMessage) << c.label;
        }
        EXPECT_EQ(state.sellMessage(), c.sellMessage) << c.label;
        EXPECT_EQ(state.isAllowTrade(), c.allowed) << c.label;
    }
}

TEST_F(TradingChangeNotifierTest, MarketBuyBeyondBuyingPowerKeepsTheMissingAmount)
{
    source.own = TradingBalance{2382794, 0};
    auto &state = open(OrderBuySell::Buy, quote(QStringLiteral("FPT"), 25000, 25000));
    pick(OrderUnit::Shares, OrderType::MO);
    // 100 x 25,000 đ plus the 6,250 đ fee, less the cash of 2,382,794 đ, leaves 123,456 đ missing.
    state.calculateCost(QStringLiteral("100")); // total 2,506,250
    EXPECT_EQ(state.buyMessage(), i18n(QStringLiteral("Amount out of range")));
    EXPECT_EQ(state.missingAmount(), 123456);
    EXPECT_FALSE(state.isAllowTrade());
}

TEST_F(TradingChangeNotifierTest, ZeroBestPriceRefusesTheOrderWithTheRangeText)
{
    struct Case
    {
        const char *label;
        OrderBuySell side;
        OrderUnit unit;
        const char *input;
    };
    // At the ceiling nobody offers and at the floor nobody bids, so the price a market order would
    // take is 0. Buying by money has its own row because there the quantity comes from dividing by
    // that price.
    for (const Case &c :
         {Case{"buy by money at the ceiling", OrderBuySell::Buy, OrderUnit::Dollars, "1.000.000"},
          Case{"buy by shares at the ceiling", OrderBuySell::Buy, OrderUnit::Shares, "10"},
          Case{"sell at the floor", OrderBuySell::Sell, OrderUnit::Shares, "10"}}) {
        source.own = TradingBalance{100000000, 0};
        const bool sell = c.side == OrderBuySell::Sell;
        // A buy gets bid 26,750 and offer 0, a sale bid 0 and offer 23,250. Cash and holding are
        // ample, so only the zero price can refuse the order.
        auto &state = open(c.side, quote(QStringLiteral("FPT"), sell ? 0 : 26750, sell ? 23250 : 0),
                           TradingHolding{QStringLiteral("FPT"), 100, 20000});
        if (c.unit != state.orderUnit())
            pick(c.unit, OrderType::MO);
        state.calculateCost(QLatin1String(c.input));
        const auto &order = *state.order();
        EXPECT_EQ(sell ? state.sellMessage() : state.buyMessage(), kRangeText) << c.label;
        EXPECT_FALSE(state.isAllowTrade()) << c.label;
        // 1,000,000 đ divided by a price of 0 would be infinite; the quantity has to stay a number
        // that can be shown and compared.
        EXPECT_TRUE(std::isfinite(order.quantity)) << c.label;
        EXPECT_EQ(order.totalValue, 0) << c.label;
        EXPECT_EQ(order.notionalValue, 0) << c.label;
    }
}

TEST_F(TradingChangeNotifierTest, CoveredWarrantBuyInLots)
{
    source.own = TradingBalance{1000000, 0};
    // Asks for the contest wallet on purpose. A covered warrant falls back to the normal wallet
    // and to shares, although the source's stored unit is money.
    auto &state = open(OrderBuySell::Buy, quote(QStringLiteral("CFPT2301"), 1000, 1000),
                       std::nullopt, WalletType::mox);
    EXPECT_EQ(state.walletType(), WalletType::normal);
    EXPECT_EQ(state.orderUnit(), OrderUnit::Shares);
    EXPECT_EQ(state.order()->stockType, StockOrderType::CoveredWarrant);
    // The switch is refused after opening too, not just corrected at the start.
    state.setWalletType(WalletType::mox);
    EXPECT_EQ(state.walletType(), WalletType::normal);

    // 150 is above the smallest lot but no multiple of 100; 99 is below it and gets the minimum
    // message instead.
    state.calculateCost(QStringLiteral("150"));
    EXPECT_EQ(state.buyMessage(), QStringLiteral("Số lượng phải là bội số của 100"));
    state.calculateCost(QStringLiteral("99"));
    EXPECT_EQ(state.buyMessage(),
              i18n(QStringLiteral("The minimum of buy shares"),
                   {{QStringLiteral("minimum"), QStringLiteral("100 CW")},
                    {QStringLiteral("stock_type"), QStringLiteral("chứng quyền")}}));
    // At the quoted 1,000 đ the 200 warrants would cost 200,000 đ and fit the cash of 1,000,000 đ.
    // The money held back is reckoned at the ceiling price plus fee, 5,350,000 + 13,375, and that
    // sum is what exceeds the buying power.
    state.calculateCost(QStringLiteral("200"));
    EXPECT_EQ(state.coveredWarrantEscrow(), 5363375); // 200 x 26,750 + 0.25 %
    EXPECT_EQ(state.buyMessage(), i18n(QStringLiteral("out_of_buying_power")));
    state.showCWWarningBottomSheet();
    // Compares an optional with false, so it fails both when no warning was shown and when it was
    // shown for a sale.
    EXPECT_EQ(navigator.cwWarningForSell, false);
}

TEST_F(TradingChangeNotifierTest, AvailabilityOfTheTwoAccounts)
{
    source.own = TradingBalance{10000000, 2000000};
    source.contestPower = 3000000;
    auto &own = open(OrderBuySell::Sell, quote(QStringLiteral("FPT"), 25000, 25100),
                     TradingHolding{QStringLiteral("FPT"), 100, 20000});
    // 10,000,000 less the 2,000,000 on the balance's second field less the contest's 3,000,000.
    EXPECT_EQ(own.availableAmount(), 5000000);
    EXPECT_DOUBLE_EQ(own.availableQty(), 100);
    // 100 x 25,000 đ; the offer of 25,100 đ plays no part.
    EXPECT_DOUBLE_EQ(own.holdingStockCashValue(), 2500000);
    // The contest's power is read at each call, so no settle() is needed. The result may go below
    // zero and is not cut off at 0.
    source.contestPower = 9000000;
    EXPECT_EQ(own.availableAmount(), -1000000);

    // From here the contest account is read: 700,000 less 200,000, with the contest's buying power
    // not taken off again. The reference named own is dead after the next open().
    source.contest = TradingBalance{700000, 200000};
    source.registered = true;
    auto &contest = open(OrderBuySell::Sell, quote(QStringLiteral("FPT"), 25000, 25100),
                         TradingHolding{QStringLiteral("FPT"), 30, 20000}, WalletType::mox);
    EXPECT_EQ(contest.availableAmount(), 500000);
    EXPECT_DOUBLE_EQ(contest.availableQty(), 30);
}

TEST_F(TradingChangeNotifierTest, ATransferThatArrivesWhileTheFormIsOpenIsReadOncePerTransfer)
{
    source.own = TradingBalance{0, 0};
    auto &buy = open(OrderBuySell::Buy, quote(QStringLiteral("FPT"), 118000, 118100));
    EXPECT_EQ(buy.availableAmount(), 0);

    source.own = TradingBalance{200020821, 0};
    // The stream carries the id of a transfer, not an amount; the new balance comes from asking
    // the source again.
    source.cashMoves.add(QStringLiteral("1001"));
    settle();
    EXPECT_EQ(buy.availableAmount(), 200020821);

    // Every later change of the results hands the same transfer again: read once is enough.
    source.own = TradingBalance{1, 0};
    source.cashMoves.add(QStringLiteral("1001"));
    settle();
    EXPECT_EQ(buy.availableAmount(), 200020821);
    // A new id does cause a read, which brings in the 1 đ that the repeated id left unread.
    source.cashMoves.add(QStringLiteral("1002"));
    settle();
    EXPECT_EQ(buy.availableAmount(), 1);
}

TEST_F(TradingChangeNotifierTest, OwnHoldingIncludesTheContestShares)
{
    source.ownHoldingList = {TradingHolding{QStringLiteral("FPT"), 100, 20000},
                             TradingHolding{QStringLiteral("VNM"), 10, 70000}};
    source.contestHoldingList = {TradingHolding{QStringLiteral("FPT"), 30, 20000}};
    auto &state = open(OrderBuySell::Sell, quote(QStringLiteral("VNM"), 70000, 70100));
    state.getHoldingCompanies();
    settle();
    // VNM is not in the contest list, so nothing is taken off.
    EXPECT_DOUBLE_EQ(state.availableQty(), 10);
    state.selectHoldingStock(quote(QStringLiteral("FPT"), 25000, 25100));
    // The own account's 100 FPT include the 30 of the contest, which leaves 70 to sell here.
    EXPECT_DOUBLE_EQ(state.availableQty(), 70);
    // The same stock seen from the contest wallet: its own 30 and not the remainder.
    state.setWalletType(WalletType::mox);
    settle();
    EXPECT_DOUBLE_EQ(state.availableQty(), 30);
}

TEST_F(TradingChangeNotifierTest, HoldingsLoadAgainOnlyWhileAnAccountShowsNoRows)
{
    source.ownHoldingList = {TradingHolding{QStringLiteral("FPT"), 100, 20000},
                             TradingHolding{QStringLiteral("VNM"), 10, 70000}};
    auto &state = open(OrderBuySell::Sell, quote(QStringLiteral("VNM"), 70000, 70100));
    state.getHoldingCompanies();
    settle();
    // The first call has nothing to reuse, so it loads behind the overlay.
    EXPECT_EQ(navigator.loadingShown, 1);

    // The contest account holds nothing: each showing of the Sell page asks again.
    source.contestHoldingList = {TradingHolding{QStringLiteral("FPT"), 30, 20000}};
    state.getHoldingCompanies();
    settle();
    EXPECT_EQ(navigator.loadingShown, 2);
    EXPECT_EQ(navigator.loadingHidden, 2);

    // Both accounts show rows: the lists are reused, without the overlay.
    source.ownHoldingList.append(TradingHolding{QStringLiteral("HPG"), 5, 30000});
    int notified = 0;
    // Counts from here on only, so the earlier loads do not show up in the number.
    QObject::connect(&state, &CoreChangeNotifier::changed, &state, [&notified] { ++notified; });
    state.getHoldingCompanies();
    settle();
    EXPECT_EQ(navigator.loadingShown, 2);
    EXPECT_EQ(notified, 1);
    // HPG is in the source by now, and its absence shows that the list was not fetched again. The
    // single notification above still lets the page redraw.
    EXPECT_EQ(state.holdingCompanies(), (QStringList{"FPT", "VNM"}));

    // A search that empties one account's list loads both again.
    state.filterMoxHoldingCompany(QStringLiteral("zzz"));
    state.getHoldingCompanies();
    settle();
    EXPECT_EQ(navigator.loadingShown, 3);
    // HPG appears although the search emptied the contest list alone, so the own list was loaded
    // as well.
    EXPECT_EQ(state.holdingCompanies(), (QStringList{"FPT", "VNM", "HPG"}));
}

TEST_F(TradingChangeNotifierTest, LivePricesFollowOnlyTheSidesBestPrice)
{
    auto &state = open(OrderBuySell::Buy, quote(QStringLiteral("FPT"), 25000, 25100));
    market::Stock moved = quote(QStringLiteral("FPT"), 25000, 25100);
    // Only the matched price moves at first; for a buy this is not a reason to take over the new
    // quote, and the old 25,000 stays.
    moved.matchedPrice = 25050;
    // A map with one stock; the symbol and the quote are matched by their place in the two lists.
    const auto mapOf = [](const market::Stock &stock) {
        return std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
            {stock.symbol}, {std::make_shared<const market::Stock>(stock)}));
    };
    source.prices.add(mapOf(moved));
    settle();
    EXPECT_EQ(state.stockChange()->matchedPrice, 25000);
    // The offer is the price a buy pays, so a change there is taken over.
    moved.orderBook[0].offer = 25200;
    source.prices.add(mapOf(moved));
    settle();
    EXPECT_EQ(state.stockChange()->orderBook[0].offer, 25200);
}

TEST_F(TradingChangeNotifierTest, SellAllTypesTheWholeHoldingByShares)
{
    auto &state = open(OrderBuySell::Sell, quote(QStringLiteral("FPT"), 25000, 25100),
                       TradingHolding{QStringLiteral("FPT"), 12.345, 20000});
    // Starts from money so that the switch to shares is the work of sellAll().
    pick(OrderUnit::Dollars, OrderType::MO);
    state.sellAll();
    EXPECT_EQ(state.orderUnit(), OrderUnit::Shares);
    // The text carries a decimal point here, and the quantity must come out as 12.345 shares, not
    // as 12,345.
    EXPECT_EQ(state.amountText(), QStringLiteral("12.345"));
    EXPECT_DOUBLE_EQ(state.order()->quantity, 12.345);
    EXPECT_TRUE(state.isAllowTrade());
}

TEST_F(TradingChangeNotifierTest, StoredUnitOpensBuysButSalesStartByShares)
{
    // The stored unit is money in both openings, yet the sale ignores it.
    source.storedUnit = OrderUnit::Dollars;
    EXPECT_EQ(open(OrderBuySell::Buy, quote(QStringLiteral("FPT"), 1, 1)).orderUnit(),
              OrderUnit::Dollars);
    EXPECT_EQ(notifier->getTitleOption(), QStringLiteral("VND"));
    EXPECT_EQ(open(OrderBuySell::Sell, quote(QStringLiteral("FPT"), 1, 1)).orderUnit(),
              OrderUnit::Shares);
    // For a limit order the title names the order type, no longer the unit.
    pick(OrderUnit::Shares, OrderType::LO);
    EXPECT_EQ(notifier->getTitleOption(), QStringLiteral("Giới hạn"));
}

} // namespace
} // namespace tovra::trading
