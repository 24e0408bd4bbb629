/*
 * Checks how holdings are gathered into sector slices for the charts. Wallets come from testWallet
 * with cash, pending cash and holdings, and each test picks amounts whose sums and shares can be
 * worked out by hand. groupHoldingsBySector looks at one kind of stock at a time, topSectors
 * shortens its result for sharing, and allocationWithCash covers all kinds and adds a cash slice.
 */
#include "features/portfolio/domain/portfolio_sector_grouping.h"
#include "portfolio_test_wallets.h"

#include <gtest/gtest.h>

namespace tovra::portfolio {
namespace {

using market::StockType;

TEST(PortfolioSectorGrouping, OneGroupPerSectorWithTheMeanColourLargestFirst)
{
    const auto wallet = testWallet(0, 0,
                                   {testHolding(QStringLiteral("AAA"), StockType::stock, 1, 100,
                                                QStringLiteral("Bank"), QColor(100, 0, 10)),
                                    testHolding(QStringLiteral("BBB"), StockType::stock, 1, 300,
                                                QStringLiteral("Tech"), QColor(0, 0, 0)),
                                    testHolding(QStringLiteral("CCC"), StockType::stock, 2, 50,
                                                QStringLiteral("Bank"), QColor(51, 20, 0)),
                                    testHolding(QStringLiteral("CW1"), StockType::covered_warrant,
                                                1, 1000, QStringLiteral("Issuer"))});
    // The warrant worth 1,000 is the largest holding, yet it must neither form a group nor enter
    // the shares here, as only ordinary stocks are asked for.
    const auto grouping = groupHoldingsBySector(wallet, StockFilterType::normal);
    ASSERT_EQ(grouping.sectors.size(), 2);
    EXPECT_EQ(grouping.sectors[0].sector, QStringLiteral("Tech"));
    EXPECT_EQ(grouping.sectors[1].sector, QStringLiteral("Bank"));
    // One share at 100 plus two at 50 make 200, which puts Bank behind Tech with 300.
    EXPECT_DOUBLE_EQ(grouping.sectors[1].totalAmount, 200);
    // Each channel is the mean of the two holdings, cut to a whole number: (100 + 51) / 2 = 75.5
    // gives 75, (0 + 20) / 2 = 10 and (10 + 0) / 2 = 5.
    EXPECT_EQ(grouping.sectors[1].color, QColor(75, 10, 5));
    // Without cash the kind's slices add up to 100.
    EXPECT_DOUBLE_EQ(grouping.sectors[0].percent + grouping.sectors[1].percent, 100);
    // This list is not ordered by size: Bank comes first although Tech is worth more.
    EXPECT_EQ(grouping.sectorHoldings.front().first, QStringLiteral("Bank"));
    EXPECT_EQ(grouping.sectorHoldings.front().second.size(), 2);
}

TEST(PortfolioSectorGrouping, WarrantsAndFundsGroupByCompanyAndCashLowersTheShares)
{
    const auto wallet = testWallet(1000, 0,
                                   {testHolding(QStringLiteral("CW1"), StockType::covered_warrant,
                                                1, 500, QStringLiteral("Issuer A")),
                                    testHolding(QStringLiteral("CW2"), StockType::covered_warrant,
                                                1, 500, QStringLiteral("Issuer A")),
                                    testHolding(QStringLiteral("FUND01"), StockType::index_fund, 1,
                                                10, QStringLiteral("Fund Co"))});
    const auto warrants = groupHoldingsBySector(wallet, StockFilterType::cw);
    ASSERT_EQ(warrants.sectors.size(), 1);
    EXPECT_EQ(warrants.sectors[0].sector, QStringLiteral("Issuer A"));
    // The warrants' 1,000 against 1,000 in cash gives 50. The fund's 10 stays out of the base;
    // with it the share would be about 49.75.
    EXPECT_DOUBLE_EQ(warrants.sectors[0].percent, 50);
    EXPECT_EQ(groupHoldingsBySector(wallet, StockFilterType::etf).sectors[0].sector,
              QStringLiteral("Fund Co"));
    EXPECT_TRUE(
        groupHoldingsBySector(testWallet(5, 0, {}), StockFilterType::normal).sectors.isEmpty());
}

TEST(PortfolioSectorGrouping, SharingKeepsTheFiveLargestGroups)
{
    QList<market::HoldingStock> holdings;
    // The groups are worth 100 to 600 and are added smallest first, so the result has to be
    // sorted. The cut to five drops G1.
    for (int i = 1; i <= 6; ++i)
        holdings.append(testHolding(QStringLiteral("S%1").arg(i), StockType::stock, 1, i * 100,
                                    QStringLiteral("G%1").arg(i)));
    const auto wallet = testWallet(0, 0, holdings);
    EXPECT_EQ(groupHoldingsBySector(wallet, StockFilterType::normal).sectors.size(), 6);
    const auto top = topSectors(wallet, StockFilterType::normal);
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top.front().sector, QStringLiteral("G6"));
    EXPECT_EQ(top.back().sector, QStringLiteral("G2"));
}

TEST(PortfolioSectorGrouping, AllocationAddsTheCashSliceLast)
{
    const auto wallet = testWallet(
        300, 100,
        {testHolding(QStringLiteral("AAA"), StockType::stock, 1, 400, QStringLiteral("Bank")),
         testHolding(QStringLiteral("BBB"), StockType::stock, 1, 200, QStringLiteral("Tech")),
         testHolding(QStringLiteral("CW1"), StockType::covered_warrant, 1, 0,
                     QStringLiteral("Issuer"))});
    const auto slices = allocationWithCash(wallet, QStringLiteral("cash"));
    // A holding worth 0 still gets its slice, so Bank, Tech, the warrant and the cash make four.
    ASSERT_EQ(slices.size(), 4); // the warrant groups by its (empty) super sector
    EXPECT_EQ(slices[0].sector, QStringLiteral("Bank"));
    // Cash keeps the last place whatever its size; here 300 is more than Tech's 200.
    EXPECT_EQ(slices.back().sector, QStringLiteral("cash"));
    EXPECT_EQ(slices.back().color, QColor(0xFFECB533));
    double sum = 0;
    for (const auto &slice : slices)
        sum += slice.percent;
    EXPECT_DOUBLE_EQ(sum, 100);
    // Without holdings there is no cash slice either, even though the wallet has cash.
    EXPECT_TRUE(allocationWithCash(testWallet(10, 0, {}), QStringLiteral("cash")).isEmpty());
}

} // namespace
} // namespace tovra::portfolio
