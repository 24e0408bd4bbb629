/*
 * Runs the order rules as free functions, with no widget or data source behind them. An order is
 * filled through BuySellUtil, then goes with the facts from hoseBuy to a check that writes its
 * findings into an OrderMessages. Some message fields start with leftover text, so a check that
 * fails to clear one, or writes where it should not, is noticed. The last two tests call helpers
 * that simply return values.
 */
#include "features/trading/domain/trading_order_rules.h"

#include "core/i18n.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovra::trading {
namespace {

using buysell::BuySellUtil;
using buysell::StockOrder;
namespace rules = order_rules;

// The limits of hoseBuy in thousands of đồng with a decimal comma: 23250 reads 23,25. The two must
// change together.
const QString kHoseRange = QStringLiteral("Bạn chỉ có thể đặt lệnh trong khoảng 23,25 đến 26,75");

/// A buy of FPT on HOSE, the day's limits 23,250 and 26,750 đ.
OrderCheckFacts hoseBuy(qint64 cash, qint64 bestPrice)
{
    return OrderCheckFacts{.side = OrderBuySell::Buy,
                           .unit = OrderUnit::Shares,
                           .availableAmount = cash,
                           .bestPrice = bestPrice,
                           .ceilPrice = 26750,
                           .floorPrice = 23250,
                           .stepPrices = Config::stepPricesFor(QStringLiteral("HOSE"))};
}

// A price error hides the above-market warning: 25.53 is over the best price of 25.4 but gives
// just the step message. The warning does not stop the quantity check, so 25.5 x 301 gives both.
TEST(TradingOrderRulesTest, LimitBuyChecksRangeStepQuantityAndMoneyInOrder)
{
    const OrderCheckFacts facts = hoseBuy(100000000, 25400);
    const QString step50 = QStringLiteral("Bước giá giao dịch phải là 50 đồng/cổ phiếu.");
    const QString warning =
        QStringLiteral("Lệnh mua của bạn đang có mức giá cao hơn thị giá hiện tại.");
    const QString max300 = QStringLiteral("Hiện bạn chỉ có thể đặt Lệnh giới hạn để giao dịch cổ "
                                          "phiếu với số lượng tối đa là 300 CP/ giao dịch.");
    const QString minimum = i18n(QStringLiteral("The minimum of buy shares"),
                                 {{QStringLiteral("minimum"), QStringLiteral("0,392")},
                                  {QStringLiteral("stock_type"), QStringLiteral("cổ phiếu")}});
    struct Case
    {
        double price;
        double shares;
        QString priceMessage;
        QString priceWarning;
        QString quantityMessage;
    };
    // 25.53 is 25,530 đ, not a multiple of 50; 27 and 23.2 are on the step but outside the limits.
    // 25.4 equals the best price and raises no warning. The dearest row costs about 7.7 million
    // against 100 million in cash, so money decides none of them.
    const Case cases[] = {
        {25.53, 10, step50, {}, {}},
        {27, 10, kHoseRange, {}, {}},
        {23.2, 10, kHoseRange, {}, {}},
        {25.5, 10, {}, warning, {}},
        {25.4, 10, {}, {}, {}},
        {25.5, 301, {}, warning, max300},
        {25.5, 300, {}, warning, {}},
        {25.5, 0.3, {}, warning, minimum},
        {0, 10, {}, {}, {}},
        // The ceiling and the floor themselves may be traded.
        {26.75, 10, {}, warning, {}},
        {23.25, 10, {}, {}, {}},
        {26.8, 10, kHoseRange, {}, {}},
    };
    for (const Case &c : cases) {
        StockOrder order;
        order.orderType = OrderType::LO;
        // A product of doubles can fall just below a whole đồng, and the cast alone would then
        // lose one.
        BuySellUtil::updateOrderLO(order, qint64(std::round(c.price * 1000)), c.shares);
        // Rows that expect an empty string pass only if the check clears this text.
        OrderMessages messages{.limitPrice = QStringLiteral("stale"),
                               .limitPriceWarning = QStringLiteral("stale")};
        rules::checkLimitOrder(facts, order, c.price, c.shares, messages);
        const std::string label = std::to_string(c.price) + " x " + std::to_string(c.shares);
        EXPECT_EQ(messages.limitPrice, c.priceMessage) << label;
        EXPECT_EQ(messages.limitPriceWarning, c.priceWarning) << label;
        EXPECT_EQ(messages.limitQuantity, c.quantityMessage) << label;
        EXPECT_TRUE(messages.buy.isEmpty() && messages.sell.isEmpty()) << label;
    }
}

// Lot and minimum come before money: 150 with 1,000,000 in cash is short of money too, yet hears
// about the lot, and 99 hears about the minimum.
TEST(TradingOrderRulesTest, CoveredWarrantBuysInWholeLotsWithinTheEscrow)
{
    const QString lot = QStringLiteral("Số lượng phải là bội số của 100");
    const QString minimum = i18n(QStringLiteral("The minimum of buy shares"),
                                 {{QStringLiteral("minimum"), QStringLiteral("100 CW")},
                                  {QStringLiteral("stock_type"), QStringLiteral("chứng quyền")}});
    const QString outOfPower = i18n(QStringLiteral("out_of_buying_power"));
    struct Case
    {
        qint64 cash;
        double shares;
        QString message;
        // Rounded to the nearest đồng: 99 x 26,750 x 1.0025 = 2,654,870.6 gives 2654871, and
        // 2,681,687.5 for 100 goes up to 2681688.
        qint64 escrow;
    };
    // The escrow values the lot at the ceiling, with the 0.25 % fee.
    for (const Case &c : {Case{1000000, 150, lot, 4022531}, Case{1000000, 99, minimum, 2654871},
                          Case{1000000, 200, outOfPower, 5363375},
                          Case{0, 100, outOfPower, 2681688}, Case{5363375, 200, {}, 5363375}}) {
        // The quoted 1,000 does not enter the escrow. In the last case the cash equals the escrow
        // exactly, which is enough.
        OrderCheckFacts facts = hoseBuy(c.cash, 1000);
        facts.coveredWarrant = true;
        StockOrder order;
        order.stockType = buysell::StockOrderType::CoveredWarrant;
        order.quotedPrice = 1000;
        BuySellUtil::updateOrderByShare(order, c.shares);
        OrderMessages messages{.sell = QStringLiteral("stale")};
        rules::checkCoveredWarrantOrder(facts, order, c.shares, messages);
        EXPECT_EQ(messages.buy, c.message) << c.shares << " with " << c.cash;
        EXPECT_EQ(messages.coveredWarrantEscrow, c.escrow) << c.shares;
        EXPECT_TRUE(messages.sell.isEmpty()) << c.shares;
    }
}

TEST(TradingOrderRulesTest, ChecksLeaveWhatTheyDoNotDecide)
{
    // A sale beyond the holding speaks only under the sell side.
    OrderCheckFacts facts = hoseBuy(0, 25000);
    // Six shares are sold from a holding of five. The buy text and the missing amount are set
    // beforehand so that a stray write would show.
    facts.side = OrderBuySell::Sell;
    facts.availableQty = 5;
    StockOrder order;
    order.orderBuySell = OrderBuySell::Sell;
    order.quotedPrice = 25000;
    BuySellUtil::updateOrderByShare(order, 6);
    OrderMessages messages{.buy = QStringLiteral("earlier"), .missingAmount = 7};
    rules::checkMarketOrder(facts, order, 6, messages);
    EXPECT_EQ(messages.sell, i18n(QStringLiteral("Shares out of range")));
    EXPECT_EQ(messages.buy, QStringLiteral("earlier"));
    EXPECT_EQ(messages.missingAmount, 7);
}

TEST(TradingOrderRulesTest, BuyingPowerAndSellableSharesOfTheTwoAccounts)
{
    // Own account: 10,000,000 - 2,000,000 blocked = 8,000,000, less the third argument. Taking off
    // 9,000,000 leaves -1,000,000, so that step is not cut off at zero. Contest: 700,000 - 200,000
    // = 500,000.
    const std::optional<TradingBalance> own = TradingBalance{10000000, 2000000};
    const std::optional<TradingBalance> contest = TradingBalance{700000, 200000};
    EXPECT_EQ(rules::buyingPower(own, contest, 3000000, false), 5000000);
    EXPECT_EQ(rules::buyingPower(own, contest, 9000000, false), -1000000);
    EXPECT_EQ(rules::buyingPower(own, contest, 0, true), 500000);
    // Blocked beyond the cash counts as nothing free, not as a debt.
    EXPECT_EQ(rules::buyingPower(TradingBalance{100, 300}, std::nullopt, 0, false), 0);
    EXPECT_EQ(rules::buyingPower(std::nullopt, std::nullopt, 0, true), 0);

    // The 30 contest shares are part of the 100, so the own account may sell 70.
    const std::optional<TradingHolding> held = TradingHolding{QStringLiteral("FPT"), 100, 20000};
    const std::optional<TradingHolding> inContest =
        TradingHolding{QStringLiteral("FPT"), 30, 20000};
    EXPECT_DOUBLE_EQ(rules::sellableShares(held, inContest, false), 70);
    EXPECT_DOUBLE_EQ(rules::sellableShares(held, inContest, true), 30);
    EXPECT_DOUBLE_EQ(rules::sellableShares(held, std::nullopt, false), 100);
}

TEST(TradingOrderRulesTest, SymbolKindsAndTypedNumbers)
{
    // Both the leading C and the length of eight count: FPT23011 lacks the C, CFPT230 is one
    // character short.
    EXPECT_TRUE(rules::isCoveredWarrantSymbol(QStringLiteral("CFPT2301")));
    EXPECT_FALSE(rules::isCoveredWarrantSymbol(QStringLiteral("FPT23011")));
    EXPECT_FALSE(rules::isCoveredWarrantSymbol(QStringLiteral("CFPT230")));
    EXPECT_FALSE(rules::isFundSymbol(QStringLiteral("FPT")));
    EXPECT_TRUE(rules::isFundSymbol(QStringLiteral("E1VFVN30")));

    // The comma is read as a decimal sign. 1e400 overflows a double; it, nan, empty text and
    // letters come back as 0, so no infinity or NaN reaches later sums.
    EXPECT_DOUBLE_EQ(rules::parsedNumber(QStringLiteral("25,5")), 25.5);
    EXPECT_DOUBLE_EQ(rules::parsedNumber(QStringLiteral("1e400")), 0);
    EXPECT_DOUBLE_EQ(rules::parsedNumber(QString()), 0);
    EXPECT_DOUBLE_EQ(rules::parsedPrice(QStringLiteral(" 26750 ")), 26750);
    EXPECT_DOUBLE_EQ(rules::parsedPrice(QStringLiteral("nan")), 0);
    EXPECT_DOUBLE_EQ(rules::parsedPrice(QStringLiteral("abc")), 0);
}

} // namespace
} // namespace tovra::trading
