/*
 * Checks how stored prices, live points and a quote are merged into one drawable series, and how
 * the chart's header and hint texts are formed. A fixture holds one statistic, one quote and three
 * live points; its build() packs them into an input for buildStockChartSeries, and the tests read
 * the points, live flag and bounds of the result. A build must leave the statistic unchanged,
 * because frames are switched back and forth over the same stored lists. The text tests call their
 * helpers directly and need no fixture.
 */
#include "features/market/domain/model/stock.h"
#include "features/market/domain/model/stock_statistic.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart_series.h"

#include "core/i18n.h"

#include <gtest/gtest.h>

namespace tovra::market {
namespace {

// The minute counts from 09:00 on 5 March 2024, so 7 gives 09:07. With high and low left at 0 the
// point has no candle, and candle mode drops it; the fixture's live points are made this way too.
ClosePrice pricePoint(int minute, double price, double high = 0, double low = 0)
{
    ClosePrice point;
    point.time = QDateTime(QDate(2024, 3, 5), QTime(9, 0)).addSecs(minute * 60);
    point.price = point.open = price;
    point.high = high;
    point.low = low;
    return point;
}

struct ChartFixture
{
    ChartFixture()
    {
        // The limits are text in units a thousand times smaller than the points' prices, so 21000
        // must come out as a lower bound of 21.
        statistic.floorPrice = QStringLiteral("21000");
        statistic.ceilPrice = QStringLiteral("24000");
        statistic.refPrice = QStringLiteral("22500");
        statistic.chartCodes = {QStringLiteral("1D"), QStringLiteral("1W")};
        statistic.stockCharts[QStringLiteral("1D")] = {
            pricePoint(0, 22.5), pricePoint(5, 22.6, 22.7, 22.4), pricePoint(10, 22.8, 22.9, 22.6)};
        statistic.stockCharts[QStringLiteral("1W")] = {pricePoint(0, 21.9, 22, 21.5),
                                                       pricePoint(60, 23.1, 23.2, 22.8),
                                                       pricePoint(120, 22.2, 22.4, 22)};
        quote.session = QStringLiteral("LO");
        quote.matchedPrice = 23000;
    }

    [[nodiscard]] StockChartSeries build(int position, bool candle, bool tradingTime = true) const
    {
        StockChartSeriesInput input;
        input.framePosition = position;
        input.isCandle = candle;
        // The input holds a plain pointer to the fixture's quote, so the fixture has to outlive
        // the call.
        input.quote = &quote;
        input.livePoints = live;
        input.backgroundColor = QColor(0xFFFFFFFF);
        input.tradingTime = tradingTime;
        return buildStockChartSeries(statistic, input);
    }

    StockStatistic statistic;
    Stock quote;
    QList<ClosePrice> live{pricePoint(12, 22.8), pricePoint(14, 22.9), pricePoint(16, 23.0)};
};

TEST(StockChartSeries, LivePointsGoToTheChartsCopyOnlyOnce)
{
    const ChartFixture f;
    const auto stored = f.statistic.getStockChartByCode(QStringLiteral("1D"));
    const auto first = f.build(0, false);
    EXPECT_TRUE(first.isLive);
    // The series ends at 22.8, the first live price: that live point is dropped.
    ASSERT_EQ(first.series.size(), 5);
    // Three stored points and the two remaining live ones make 5, so index 3 is the 22.9 point and
    // index 4 the 23.0 one.
    EXPECT_EQ(first.series.at(3), f.live.at(1));
    EXPECT_EQ(first.series.at(4), f.live.at(2));
    // Switching frames and back starts from the untouched stored series.
    (void)f.build(1, false);
    (void)f.build(0, true);
    EXPECT_EQ(f.statistic.getStockChartByCode(QStringLiteral("1D")), stored);
    EXPECT_EQ(f.build(0, false), first);
}

TEST(StockChartSeries, CandlesKeepOnlyPointsWithAHighAndALow)
{
    const ChartFixture f;
    const auto candles = f.build(0, true);
    // Of the stored 22.5, 22.6 and 22.8 only the last two have a high and a low. The live points
    // have neither, so they must not show up here.
    ASSERT_EQ(candles.series.size(), 2);
    EXPECT_DOUBLE_EQ(candles.series.at(0).price, 22.6);
    EXPECT_DOUBLE_EQ(candles.series.at(1).price, 22.8);
    EXPECT_EQ(f.statistic.getStockChart(0).size(), 3);
}

TEST(StockChartSeries, LiveOnlyOnTheFirstFrameOfALiveSessionInTradingHours)
{
    ChartFixture f;
    EXPECT_TRUE(f.build(0, false, true).isLive);
    EXPECT_FALSE(f.build(0, false, false).isLive);
    EXPECT_FALSE(f.build(1, false, true).isLive);
    // Frame and trading hours still allow live mode, so the session code alone switches it off.
    f.quote.session = QStringLiteral("ATC");
    EXPECT_FALSE(f.build(0, false, true).isLive);
}

TEST(StockChartSeries, BoundsFromTheDaysLimitsOrTheFramesCloses)
{
    ChartFixture f;
    const auto day = f.build(0, false);
    EXPECT_DOUBLE_EQ(day.lowerBound, 21);
    EXPECT_DOUBLE_EQ(day.upperBound, 24);
    EXPECT_DOUBLE_EQ(day.referencePrice, 22.5);
    f.live.clear();
    const auto week = f.build(1, false);
    // The closes 21.9, 23.1 and 22.2 set this range. The week's extremes, 21.5 and 23.2, do not
    // widen it.
    EXPECT_DOUBLE_EQ(week.lowerBound, 21.9);
    EXPECT_DOUBLE_EQ(week.upperBound, 23.1);
    EXPECT_DOUBLE_EQ(week.referencePrice, 0);
    // Past the end of the list: nothing to draw and no range.
    const auto none = f.build(5, false);
    EXPECT_TRUE(none.series.isEmpty());
    EXPECT_DOUBLE_EQ(none.upperBound, 0);
}

TEST(StockChartText, HintsAndDateFormatsByFrameCode)
{
    const struct
    {
        const char *code;
        const char *hintKey;
        const char *format;
    } cases[] = {
        {"1D", "Yesterday", "HH:mm"},       {"1W", "Last week", "dd/MM HH:mm"},
        {"1M", "Last month", "dd/MM/yyyy"}, {"3M", "Last 3 month", "dd/MM/yyyy"},
        {"1Y", "Last year", "dd/MM/yyyy"},  {"5Y", nullptr, "dd/MM/yyyy"},
    };
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        // A null key means the hint is not compared with a translation here; 5Y is checked as a
        // literal below.
        if (c.hintKey != nullptr) {
            EXPECT_EQ(stock_chart_text::hintOf(code), i18n(QString::fromLatin1(c.hintKey)));
        }
        EXPECT_EQ(stock_chart_text::dateFormatOf(code), QString::fromLatin1(c.format));
    }
    EXPECT_EQ(stock_chart_text::hintOf(QStringLiteral("3Y")), QStringLiteral("3 Năm"));
    EXPECT_EQ(stock_chart_text::hintOf(QStringLiteral("5Y")), QStringLiteral("5 năm"));
    EXPECT_EQ(stock_chart_text::hintOf(QString()), QString());
    // The format is optional: an unknown code has none, and selectedText then gives an empty
    // string instead of a time.
    EXPECT_FALSE(stock_chart_text::dateFormatOf(QStringLiteral("2D")).has_value());
    EXPECT_EQ(stock_chart_text::selectedText(QStringLiteral("2D"), pricePoint(0, 1)), QString());
}

TEST(StockChartText, HeaderWithoutAQuoteReadsZero)
{
    EXPECT_EQ(stock_chart_text::priceText(nullptr, nullptr), QStringLiteral("0"));
    EXPECT_EQ(stock_chart_text::changeText(QStringLiteral("1D"), nullptr, 0),
              QStringLiteral("- (0,00%)"));
    // The price 22.85 stands for 22850 and is written with a dot between thousands, while the
    // percentage above has a decimal comma.
    const ClosePrice point = pricePoint(7, 22.85);
    EXPECT_EQ(stock_chart_text::priceText(&point, nullptr), QStringLiteral("22.850"));
    EXPECT_EQ(stock_chart_text::selectedText(QStringLiteral("1D"), point),
              i18n(QStringLiteral("At")) + QStringLiteral(" 09:07"));
}

} // namespace
} // namespace tovra::market
