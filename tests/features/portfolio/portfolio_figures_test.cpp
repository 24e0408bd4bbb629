/*
 * Checks the plain calculations behind the portfolio screens: totals, asset rows, bar widths,
 * popup positions and the split between main and contest accounts. Each test builds wallets by
 * hand, passes them to a free function and compares the result with figures that can be worked out
 * on paper. The Vietnamese translations are loaded before each test because several results carry
 * translated labels.
 */
#include "core/i18n.h"
#include "features/portfolio/domain/portfolio_figures.h"
#include "features/portfolio/ui/portfolio_assets_chart.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "portfolio_test_wallets.h"
#include "shared/text/text_helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tovra::portfolio {
namespace {

using market::StockType;

class PortfolioFigures : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps the test body from running, so missing translations show up
    // as such and not as a string of wrong labels.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }
};

// Both contracts are active, so when a total leaves out one amount, the reason is the kind of
// savings and not its status.
saving_product::SavingProfileV2 savingsOf(qint64 fixed, qint64 flexible)
{
    saving_product::SavingProfileV2 profile;
    auto contract = std::make_shared<saving_product::SavingFixedProfile>();
    contract->savingsAmount = fixed;
    contract->status = saving_product::SvProductStatus::Activate;
    profile.fixedContracts.append(contract);
    saving_product::SvProductProfile flexi;
    flexi.savingsAmount = flexible;
    flexi.status = saving_product::SvProductStatus::Activate;
    profile.flexiAccount = flexi;
    return profile;
}

TEST_F(PortfolioFigures, TotalTruncatesTheWalletThenAddsFixedTermSavingsOnly)
{
    // 0.1 share at 3,005,007 is worth 300,500.7.
    const auto wallet = testWallet(
        1'000'000, 200'000, {testHolding(QStringLiteral("AAA"), StockType::stock, 0.1, 3'005'007)});
    const qint64 total = portfolioTotalAsset(wallet, savingsOf(5'000'000, 2'000'000));
    // 1,000,000 + 200,000 + 300,500 + 5,000,000. The 0.7 of the share value is cut off, and the
    // 2,000,000 of flexible savings is left out.
    EXPECT_EQ(total, 6'500'500);
    EXPECT_EQ(text_helper::formatBalance(double(total)) + QStringLiteral("đ"),
              QStringLiteral("6.500.500đ"));
    EXPECT_EQ(portfolioTotalAsset(std::nullopt, std::nullopt), 0);

    // Fractions of a đồng in several rows: the total is what the rows shown add up to.
    const auto split =
        testWallet(1'000'000, 0,
                   {testHolding(QStringLiteral("AAA"), StockType::stock, 0.1, 3'005'007),
                    testHolding(QStringLiteral("CAAA2401"), StockType::covered_warrant, 0.1, 1'005),
                    testHolding(QStringLiteral("E1VFVN30"), StockType::index_fund, 0.1, 2'005)});
    const qint64 splitTotal = portfolioTotalAsset(split, std::nullopt);
    qint64 rowsSum = 0;
    for (const AssetsMapping &row : portfolioAssetsMapping(split, std::nullopt, splitTotal))
        rowsSum += row.value;
    EXPECT_EQ(splitTotal, rowsSum);
    // The fractions are cut row by row: 300,500.7, 100.5 and 200.5 give 300,800. Cutting only
    // their sum, 300,801.7, would give 300,801 and put the total one above its rows.
    EXPECT_EQ(splitTotal, 1'000'000 + 300'500 + 100 + 200);
}

TEST_F(PortfolioFigures, AssetRowsAreSharesOfTheTotalAndNotFiniteForAnEmptyWallet)
{
    const auto wallet =
        testWallet(600, 0, {testHolding(QStringLiteral("AAA"), StockType::stock, 1, 400)});
    const auto rows = portfolioAssetsMapping(wallet, std::nullopt, 1000);
    // Kinds with no value still get a row, which keeps the positions fixed: stocks at 0, cash at
    // 3, fixed-term savings at 4.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].name, QStringLiteral("Cổ phiếu"));
    EXPECT_DOUBLE_EQ(rows[0].percent, 40);
    EXPECT_DOUBLE_EQ(rows[3].percent, 60);
    EXPECT_EQ(rows[4].name, QStringLiteral("Tiết kiệm có kỳ hạn"));

    // Zero divided by a zero total has no finite result. The bar has to cope with such percents
    // and draw nothing.
    const auto empty = portfolioAssetsMapping(testWallet(0, 0, {}), std::nullopt, 0);
    for (const auto &row : empty)
        EXPECT_FALSE(std::isfinite(row.percent)) << row.name.toStdString();
    EXPECT_TRUE(assetBarBlocks(empty, 300).isEmpty());
}

TEST_F(PortfolioFigures, AssetBarDrawsOnlyPositiveShares)
{
    QList<AssetsMapping> rows;
    for (const double percent : {60.0, 0.0, 0.0, 40.0, 0.0})
        rows.append({QStringLiteral("x"), 0, percent, Qt::blue});
    // 60% of 300 is 180 and 40% is 120. Zero shares are dropped, so block indexes do not match row
    // indexes: block 1 comes from row 3.
    const auto blocks = assetBarBlocks(rows, 300);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_DOUBLE_EQ(blocks[0].second, 180);
    EXPECT_DOUBLE_EQ(blocks[1].second, 120);
}

TEST_F(PortfolioFigures, PopupStaysInsideTheScreenAndFlipsBelowNearTheTop)
{
    const QSizeF screen(375, 812);
    struct Case
    {
        QRectF target;
        PopupPlacement expected;
    };
    // The numbers fit a popup 200 wide, centred on the target and kept 10 from the sides: 150 + 20
    // - 100 = 70, and at the right edge 375 - 10 - 200 = 165. It sits 42 above the target, 400 -
    // 42 = 358; for a target at 30 that would be negative, so it goes 10 below the bottom edge, 30
    // + 10 + 10 = 50.
    const Case cases[] = {
        {{0, 400, 20, 10}, {{10, 358}, true}},    // near the left edge
        {{360, 400, 15, 10}, {{165, 358}, true}}, // near the right edge
        {{150, 30, 40, 10}, {{70, 50}, false}},   // within 42 px of the top: below
        {{150, 100, 40, 10}, {{70, 58}, true}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(popupPlacement(c.target, screen, 0), c.expected)
            << c.target.x() << "," << c.target.y();
}

TEST_F(PortfolioFigures, ContestRowsSplitTheMainAccount)
{
    const auto main =
        testWallet(1000, 300, {testHolding(QStringLiteral("AAA"), StockType::stock, 10, 100)}, 200);
    const auto contest =
        testWallet(400, 100, {testHolding(QStringLiteral("AAA"), StockType::stock, 4, 100)}, 50);

    const auto stock = stockSectionRows(main, contest);
    ASSERT_EQ(stock.size(), 4);
    // The main account holds 10 shares at 100, of which 4 belong to the contest: 1000 - 400 = 600
    // here and 400 in the contest row.
    EXPECT_EQ(stock[0].amount, 600);
    EXPECT_EQ(stock[1].label, QStringLiteral("Cổ phiếu Moxcup"));
    EXPECT_EQ(stock[1].amount, 400);

    const auto cash = cashSectionRows(main, contest);
    ASSERT_EQ(cash.size(), 8);
    // The first four amounts are the main account's after the contest's part is taken off, for
    // example 1000 - 400 = 600, 200 - 50 = 150 and 300 - 100 = 200. The contest's own rows follow.
    const QList<std::optional<qint64>> amounts{600, 450, 150, 200, 500, 350, 50, 100};
    for (int i = 0; i < cash.size(); ++i)
        EXPECT_EQ(cash[i].amount, amounts[i]) << cash[i].label.toStdString();
    EXPECT_TRUE(cash[1].child);

    EXPECT_EQ(cashSectionRows(main, std::nullopt).size(), 4);
    const auto none = stockSectionRows(std::nullopt, std::nullopt);
    ASSERT_EQ(none.size(), 3);
    EXPECT_EQ(none[1].amount, std::nullopt); // "-" without a wallet
}

} // namespace
} // namespace tovra::portfolio
