/*
 * Pins the money arithmetic of share orders: fees, totals, the cutting of shares, the smallest
 * quantity and the reading back of formatted texts. The cases build an order with orderAt, pass it
 * to a BuySellUtil function and compare the resulting amounts through expectAmounts. The expected
 * numbers follow a fee of 0.25% on a buy, added to the total, and 0.35% on a sale, taken from it.
 */
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_util.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovra::buysell {
namespace {

StockOrder orderAt(qint64 price, OrderBuySell side)
{
    StockOrder order;
    order.quotedPrice = price;
    order.orderBuySell = side;
    return order;
}

struct Amounts
{
    double quantity;
    qint64 notional;
    qint64 fee;
    qint64 total;
};

void expectAmounts(const StockOrder &order, const Amounts &expected, const char *label)
{
    EXPECT_DOUBLE_EQ(order.quantity, expected.quantity) << label;
    EXPECT_EQ(order.notionalValue, expected.notional) << label;
    EXPECT_EQ(order.fee, expected.fee) << label;
    EXPECT_EQ(order.totalValue, expected.total) << label;
}

TEST(BuySellUtil, MarketOrdersAtTwentyFiveThousand)
{
    StockOrder buy = orderAt(25000, OrderBuySell::Buy);
    StockOrder sell = orderAt(25000, OrderBuySell::Sell);
    expectAmounts(BuySellUtil::updateOrderByShare(buy, 100), {100, 2500000, 6250, 2506250},
                  "buy 100 shares");
    expectAmounts(BuySellUtil::updateOrderByShare(sell, 100), {100, 2500000, 8750, 2491250},
                  "sell 100 shares");
    // Ordering by money keeps the asked total and works back to the shares: 1,000,000 / 1.0025 /
    // 25,000 is 39.9002, cut to 39.9. The notional is then 997,500 and its fee of 2,493.75 rounds
    // to 2,494.
    expectAmounts(BuySellUtil::updateOrderByValue(buy, 1000000), {39.9, 997500, 2494, 1000000},
                  "buy 1,000,000");
    expectAmounts(BuySellUtil::updateOrderByValue(sell, 1000000), {40.14, 1003500, 3512, 1000000},
                  "sell 1,000,000");
}

TEST(BuySellUtil, LimitOrdersRoundFeesHalfAwayFromZero)
{
    StockOrder buy = orderAt(0, OrderBuySell::Buy);
    // 0.25% of 5,000 is 12.5, which must become 13; rounding half to even would give 12.
    expectAmounts(BuySellUtil::updateOrderLO(buy, 10000, 0.5), {0.5, 5000, 13, 5013},
                  "buy 0.5 @ 10,000");
    EXPECT_EQ(buy.quotedPrice, 10000);
    StockOrder sell = orderAt(0, OrderBuySell::Sell);
    expectAmounts(BuySellUtil::updateOrderLO(sell, 1000, 1), {1, 1000, 4, 996}, "sell 1 @ 1,000");
    expectAmounts(BuySellUtil::updateOrderLO(sell, 21700, 3), {3, 65100, 228, 64872},
                  "sell 3 @ 21,700");
}

TEST(BuySellUtil, EstimateLeavesTheOrderAlone)
{
    StockOrder order = orderAt(25000, OrderBuySell::Buy);
    order.otpToken = QStringLiteral("t");
    // 100 shares at the price passed in, not at the 25,000 held by the order, come to 2,675,000;
    // the fee of 6,687.5 rounds to 6,688.
    EXPECT_EQ(BuySellUtil::calculateEstTotalValue(order, 100, 26750), 2681688);
    EXPECT_EQ(order.quotedPrice, 25000);
    EXPECT_EQ(order.totalValue, 0);
}

TEST(BuySellUtil, SharesAreCutNotRounded)
{
    struct Case
    {
        double in;
        double cut;
        const char *text;
    };
    // As a double, 1.005 lies just below its written value, so the cut gives 1.004. A whole number
    // still shows one decimal.
    for (const Case &c :
         {Case{1.005, 1.004, "1,004"}, Case{1.15, 1.15, "1,15"}, Case{0.29, 0.29, "0,29"},
          Case{1.5, 1.5, "1,5"}, Case{2, 2, "2,0"}, Case{0.1234, 0.123, "0,123"}}) {
        EXPECT_DOUBLE_EQ(BuySellUtil::roundShares(c.in), c.cut) << c.in;
        EXPECT_EQ(BuySellUtil::roundShareFormat(c.in), QLatin1String(c.text)) << c.in;
    }
}

TEST(BuySellUtil, MinimumSharesAreWorthTenThousand)
{
    EXPECT_DOUBLE_EQ(BuySellUtil::minimumShares(orderAt(25000, OrderBuySell::Buy)), 0.4);
    EXPECT_DOUBLE_EQ(BuySellUtil::minimumShares(orderAt(33300, OrderBuySell::Buy)), 0.3);
    // 10,000 / 25,500 is 0.39215…, cut to three decimals.
    EXPECT_DOUBLE_EQ(BuySellUtil::minimumShares(orderAt(25500, OrderBuySell::Buy)), 0.392);
}

TEST(BuySellUtil, ZeroPriceNeverGivesANonFiniteAmount)
{
    StockOrder buy = orderAt(0, OrderBuySell::Buy);
    EXPECT_EQ(BuySellUtil::minimumShares(buy), 0);
    // The order is changed in place, so buy itself is checked below. Dividing the money by a price
    // of 0 would make the quantity infinite.
    BuySellUtil::updateOrderByValue(buy, 1000000);
    EXPECT_TRUE(std::isfinite(buy.quantity));
    expectAmounts(buy, {0, 0, 0, 1000000}, "buy by money at 0");
}

TEST(BuySellUtil, TextsReadBack)
{
    EXPECT_EQ(BuySellUtil::keepNumberValue(QStringLiteral("1.234.567đ")),
              QStringLiteral("1234567"));
    EXPECT_EQ(BuySellUtil::keepNumberDoubleValue(QStringLiteral("23,45")), QStringLiteral("23.45"));
}

} // namespace
} // namespace tovra::buysell
