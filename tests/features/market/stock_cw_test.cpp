#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/stock.h"
#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"
#include "features/market/ui/stock_detail_v2/cw/cw_chart.h"
#include "features/market/ui/stock_detail_v2/cw/cw_chart_data.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace tovra::market {
namespace {

CWDetail cwTerms(const char *ratio, double strike)
{
    CWDetail terms;
    terms.issuer = QStringLiteral("KIS");
    terms.underlyingAsset = QStringLiteral("FPT");
    terms.conversionRatio = QString::fromLatin1(ratio);
    terms.strikePrice = strike;
    return terms;
}

TEST(CWChartData, PointsAndStrikeLineFollowTheWarrantsTerms)
{
    struct Case
    {
        const char *ratio;
        qint64 warrant;
        qint64 underlying;
        QList<ChartData> points;
        double strikeLine;
    };
    const Case cases[] = {
        // S below K: the market point goes second; break-even far from the strike point.
        {"10:1",
         2'000,
         30'000,
         {{0, -200}, {30'000, -200}, {40'000, -200}, {60'000, 0}, {160'000, 1'000}},
         35'000},
        // S between K and break-even: third; the strike line stays at K.
        {"5:1",
         1'000,
         42'000,
         {{0, -100}, {40'000, -100}, {42'000, -60}, {45'000, 0}, {95'000, 500}},
         40'000},
        // S exactly K takes the at-or-above branch: y is the maximum loss, third.
        {"5:1",
         1'000,
         40'000,
         {{0, -100}, {40'000, -100}, {40'000, -100}, {45'000, 0}, {95'000, 500}},
         40'000},
        // Break-even within 1,000 of the strike.
        {"5:1",
         100,
         39'000,
         {{0, -10}, {39'000, -10}, {40'000, -10}, {40'500, 0}, {90'500, 50}},
         39'000},
        // S beyond break-even keeps the points in order of price.
        {"5:1",
         1'000,
         50'000,
         {{0, -100}, {40'000, -100}, {45'000, 0}, {50'000, 100}, {95'000, 500}},
         40'000},
        // Past the last point the market point becomes the last.
        {"5:1",
         1'000,
         100'000,
         {{0, -100}, {40'000, -100}, {45'000, 0}, {95'000, 500}, {100'000, 1'100}},
         40'000},
        // No quote of the warrant: a flat line at 0, break-even at the strike, whose point
        // follows the origin's twin, far away.
        {"5:1", 0, 0, {{0, 0}, {0, 0}, {40'000, 0}, {40'000, 0}, {90'000, 0}}, 35'000},
        // An unreadable ratio gives no finite market point: it is left out.
        {"x:1", 1'000, 42'000, {{0, -100}, {40'000, -100}, {40'000, 0}, {90'000, 500}}, 35'000},
    };
    for (const Case &c : cases) {
        const CWDetail terms = cwTerms(c.ratio, 40'000);
        const QList<ChartData> points = generateChartData(terms, c.underlying, c.warrant);
        ASSERT_EQ(points.size(), c.points.size()) << c.ratio << " S " << c.underlying;
        for (qsizetype i = 0; i < points.size(); ++i) {
            EXPECT_DOUBLE_EQ(points[i].x, c.points[i].x) << "point " << i << " S " << c.underlying;
            EXPECT_DOUBLE_EQ(points[i].y, c.points[i].y) << "point " << i << " S " << c.underlying;
        }
        const double breakEven = cwChartFigures(terms, c.warrant).breakEven;
        EXPECT_DOUBLE_EQ(strikePriceDisplay(points, breakEven, 40'000), c.strikeLine)
            << c.ratio << " S " << c.underlying;
    }
}

TEST(CWChartData, StepIsAtLeastTenThousand)
{
    EXPECT_EQ(cwChartFigures(cwTerms("10:1", 40'000), 2'000),
              (CWChartFigures{60'000, 200, 20'000}));
    EXPECT_EQ(cwChartFigures(cwTerms("5:1", 40'000), 1'000), (CWChartFigures{45'000, 100, 10'000}));
}

TEST(CoveredWarrantIndexRows, BreakEvenMaximumLossAndMissingQuotes)
{
    CWDetail terms = cwTerms("5:1", 40'000);
    // 1 August 2022, 00:00 UTC.
    terms.expiryDate = 1'659'312'000;
    terms.lastTradingDate = 1'659'052'800;
    Stock warrant;
    warrant.matchedPrice = 1'000;
    Stock underlying;
    underlying.matchedPrice = 42'000;

    const CWIndexColumns quoted =
        coveredWarrantIndexRows(terms, warrant, underlying, QStringLiteral("3 ngày"));
    const QList<CWIndexRow> expectedLeft{
        {QStringLiteral("cw_issuer"), QStringLiteral("KIS")},
        {QStringLiteral("cw_underlying_asset"), QStringLiteral("FPT")},
        {QStringLiteral("cw_conversion_ratio"), QStringLiteral("5:1")},
        {QStringLiteral("cw_strike_price"), QStringLiteral("40.000")},
        {QStringLiteral("cw_max_loss"), QStringLiteral("100.000")},
    };
    EXPECT_EQ(quoted.left, expectedLeft);
    ASSERT_EQ(quoted.right.size(), 5);
    EXPECT_EQ(quoted.right[2].value, QStringLiteral("3 ngày"));
    EXPECT_EQ(quoted.right[3], (CWIndexRow{QStringLiteral("cw_break_even"), "45.000"}));
    EXPECT_EQ(quoted.right[4].value, QStringLiteral("42.000"));
    const QString expiry =
        QDateTime::fromSecsSinceEpoch(terms.expiryDate, QTimeZone::systemTimeZone())
            .toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(quoted.right[0].value, expiry);

    const CWIndexColumns bare = coveredWarrantIndexRows(cwTerms("5:1", 0), {}, {}, "--");
    EXPECT_EQ(bare.left[3].value, QStringLiteral("-"));  // strike 0
    EXPECT_EQ(bare.left[4].value, QStringLiteral("-"));  // no warrant quote
    EXPECT_EQ(bare.right[4].value, QStringLiteral("-")); // no underlying quote
}

TEST(CWChart, MarkerOnlyAtAKnownUnderlyingPrice)
{
    CWChart chart(cwTerms("5:1", 40'000), 42'000, 1'000);
    chart.resize(360, 320);
    EXPECT_FALSE(chart.marker()->isHidden());
    EXPECT_EQ(chart.marker()->color(), LiveDotAnimation::sessionColor(false)) << "a live green";
    EXPECT_DOUBLE_EQ(chart.strikeLine(), 40'000);
    chart.setPrices(0, 1'000);
    EXPECT_TRUE(chart.marker()->isHidden());
}

} // namespace
} // namespace tovra::market
