/*
 * Checks the finished strings of a holdings row, which holdingRowTexts builds from a holding, a
 * hide flag and a gain/loss mode, and the subtitle of a pending order. Each test makes a holding
 * with testHolding, sets the fields that matter and compares whole strings, so number format and
 * translated labels are covered together. That is why the fixture loads the Vietnamese
 * translations before each test.
 */
#include "core/i18n.h"
#include "features/portfolio/domain/portfolio_pending_order.h"
#include "features/portfolio/ui/widgets/portfolio_holding_texts.h"
#include "portfolio_test_wallets.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace tovra::portfolio {
namespace {

using market::StockType;

class HoldingTexts : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to compare
    // against untranslated text.
    void SetUp() override { ASSERT_TRUE(loadTranslations(QStringLiteral("vi"))); }
};

TEST_F(HoldingTexts, MoneyInThousandsQuantitiesFlooredAndHiddenExceptShares)
{
    auto holding =
        testHolding(QStringLiteral("AAA"), StockType::stock, 12.3456, 25'500, {}, Qt::red, 200'000);
    holding.availableQuantity = 10;
    // 12.3456 shares at 25,500 are worth 314,812.8. Both figures are cut, not rounded: rounding
    // would give 12,346 shares and a value of 314.813. The value lies above the cost of 200,000,
    // hence arrow 1.
    const auto shown = holdingRowTexts(holding, false, GainLossType::total);
    EXPECT_EQ(shown.marketPrice, QStringLiteral("25,50"));
    EXPECT_EQ(shown.quantity, QStringLiteral("12,345"));
    EXPECT_EQ(shown.totalCost, QStringLiteral("200.000"));
    EXPECT_EQ(shown.currentValue, QStringLiteral("314.812"));
    EXPECT_EQ(shown.arrow, 1);

    const auto hidden = holdingRowTexts(holding, true, GainLossType::total);
    const QString mask = i18n(QStringLiteral("Hidden format"));
    for (const QString &text : {hidden.avgCost, hidden.totalCost, hidden.currentValue,
                                hidden.profitLoss, hidden.available, hidden.pending})
        EXPECT_EQ(text, mask);
    EXPECT_EQ(hidden.quantity, QStringLiteral("12,345"));
    EXPECT_EQ(hidden.marketPrice, shown.marketPrice);
    EXPECT_EQ(hidden.badge, shown.badge);
}

TEST_F(HoldingTexts, APendingOrdersDayIsItsDayInVietnam)
{
    // 18:30 UTC is already the next day in Vietnam and still the same day in New York.
    const test::LocalZone newYork("America/New_York");
    PortfolioPendingOrder order;
    order.createdAt = QDateTime(QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc());
    // Seven hours on from 18:30 UTC is 01:30 on the 14th, while New York would give 13:30 on the
    // 13th.
    EXPECT_TRUE(pendingOrderSubtitle(order).startsWith(QStringLiteral("14/12/2026")))
        << pendingOrderSubtitle(order).toStdString();
}

TEST_F(HoldingTexts, BadgeFollowsTheMode)
{
    auto holding = testHolding(QStringLiteral("AAA"), StockType::stock, 1, 10'000);
    holding.priceChange = -1;
    holding.changePercentText = QStringLiteral("-1,50");
    const auto daily = holdingRowTexts(holding, false, GainLossType::daily);
    EXPECT_EQ(daily.badge, holding.percentChange() + QLatin1Char('%'));
    // Without a cost the total badge has no percent and no arrow.
    const auto total = holdingRowTexts(holding, false, GainLossType::total);
    EXPECT_EQ(total.badge, QStringLiteral("--"));
    EXPECT_EQ(total.arrow, 0);
}

TEST_F(HoldingTexts, WarrantStatusAgainstTheStrike)
{
    auto warrant = testHolding(QStringLiteral("CW1"), StockType::covered_warrant, 1, 1000);
    warrant.stockInfo.strikePrice = 20'000;
    const std::pair<qint64, QString> cases[] = {
        {25'000, QStringLiteral("ITM (Lãi)")},
        {15'000, QStringLiteral("OTM (Lỗ)")},
        {20'000, QStringLiteral("ATM (Hòa vốn)")},
    };
    // The status compares the underlying price with the strike of 20,000; the warrant's own price
    // of 1,000 plays no part.
    for (const auto &[underlying, status] : cases) {
        warrant.underlyingPrice = underlying;
        EXPECT_EQ(holdingRowTexts(warrant, false, GainLossType::daily).cwStatus, status);
    }
    EXPECT_TRUE(holdingRowTexts(testHolding(QStringLiteral("AAA"), StockType::stock, 1, 1), false,
                                GainLossType::daily)
                    .cwStatus.isEmpty());
}

} // namespace
} // namespace tovra::portfolio
