/*
 * Checks the profit ratio computed from a contestant's positions and a price map, and when a
 * leaderboard row takes that new ratio. The result is a fraction of the total deposit, so 0.1
 * means ten percent.
 */
#include "fake_mox_service.h"
#include "features/mox/domain/mox_pnl.h"

#include <gtest/gtest.h>

namespace tovra::mox {
namespace {

using test::pricesOf;

TEST(MoxPnl, CountsBoughtSharesWithTheBuyFeeDividendsWhollyAndRightsByTheirMargin)
{
    MoxPnlData data;
    data.rpnl = 200'000;
    data.cashPnl = -50'000;
    data.totalDeposit = 10'000'000;
    data.buyBalances = {
        {.stockSymbol = QStringLiteral("FPT"), .buyPrice = 90'000, .availableQuantity = 100}};
    data.stockPnlDetail = {{.symbol = QStringLiteral("VNM"), .quantity = 10}};
    data.purchaseRightDetail = {
        {.symbol = QStringLiteral("HPG"), .quantity = 200, .buyPrice = 25'000}};
    const auto prices = pricesOf({{QStringLiteral("FPT"), 95'000},
                                  {QStringLiteral("VNM"), 70'000},
                                  {QStringLiteral("HPG"), 24'000}});
    const double bought = 100.0 * 95'000 - 100.0 * 90'000 * (1 + 0.0015);
    const double dividends = 10.0 * 70'000;
    // A price under the subscription price counts against the contestant.
    const double rights = 200.0 * (24'000 - 25'000);
    // Bought shares give 9,500,000 - 9,013,500 = 486,500, dividends 700,000 and rights -200,000.
    // With 200,000 realised and -50,000 cash the sum is 1,136,500, or 0.11365 of the deposit.
    EXPECT_NEAR(calMoxPnl(data, *prices),
                (200'000 + bought - 50'000 + dividends + rights) / 10'000'000, 1e-12);
}

TEST(MoxPnl, WithoutPositionsIsTheRealisedAndCashResult)
{
    MoxPnlData data;
    data.rpnl = 300'000;
    data.cashPnl = 200'000;
    data.totalDeposit = 5'000'000;
    EXPECT_DOUBLE_EQ(calMoxPnl(data, *pricesOf({})), 0.1);
}

TEST(MoxPnl, NewPnlKeepsTheBackendsWithoutDepositOrWithAnUnquotedSymbol)
{
    const auto prices = pricesOf({{QStringLiteral("FPT"), 100'000}});
    MoxContestant quoted =
        test::holder(QStringLiteral("a"), 0.5, QStringLiteral("FPT"), 10, 90'000);
    EXPECT_NE(quoted.withNewPnl(*prices).pnl, 0.5);

    // The deposit is the divisor, so with zero there is no ratio to compute and the row comes back
    // equal to itself.
    MoxContestant noDeposit = quoted;
    noDeposit.data.totalDeposit = 0;
    EXPECT_EQ(noDeposit.withNewPnl(*prices), noDeposit);

    // VNM has no price here. One unquoted symbol is enough to keep the backend's figure, even
    // though FPT could be valued.
    MoxContestant unquoted = quoted;
    unquoted.data.stockPnlDetail = {{.symbol = QStringLiteral("VNM"), .quantity = 1}};
    EXPECT_EQ(unquoted.withNewPnl(*prices), unquoted);
}

} // namespace
} // namespace tovra::mox
