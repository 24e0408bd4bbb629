#include "features/market/domain/model/stock_statistic.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_button.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_widget.h"
#include "features/market/ui/stock_detail_v2/chart/live_dot_animation.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart.h"
#include "features/market/ui/stock_detail_v2/chart/stock_chart_area.h"

#include "candle_chart/tv_chart_widget.h"
#include "core/i18n.h"
#include "widgets/controls/dash.h"

#include <gtest/gtest.h>

#include <QTest>

namespace tovra::market {
namespace {

const QStringList kCodes{"1D", "1W", "1M", "3M", "1Y", "3Y", "5Y"};

ChartTimeFrameWidget::Args selectorArgs(QList<int> *calls, bool live = false,
                                        QColor chart = QColor(0xFF224696))
{
    return {kCodes, [calls](int position) { calls->append(position); }, chart, QColor(0xFFFFFFFF),
            live};
}

TEST(ChartTimeFrameWidget, FirstButtonReadsTodayWithTheDotWhileLive)
{
    QList<int> calls;
    ChartTimeFrameWidget live(selectorArgs(&calls, true));
    EXPECT_EQ(live.buttons().at(0)->text(), i18n(QStringLiteral("Today")));
    ASSERT_NE(live.buttons().at(0)->liveDot(), nullptr);
    EXPECT_FALSE(live.buttons().at(0)->liveDot()->isRed());
    EXPECT_EQ(live.buttons().at(1)->text(), QStringLiteral("1W"));
    EXPECT_EQ(live.buttons().at(1)->liveDot(), nullptr);

    ChartTimeFrameWidget closed(selectorArgs(&calls, false));
    EXPECT_EQ(closed.buttons().at(0)->text(), QStringLiteral("1D"));
    EXPECT_EQ(closed.buttons().at(0)->liveDot(), nullptr);

    ChartTimeFrameWidget white(selectorArgs(&calls, true, QColor(0xFFFFFFFF)));
    EXPECT_TRUE(white.buttons().at(0)->liveDot()->isRed());
}

TEST(ChartTimeFrameWidget, TapsReportTheirPositionAndScrollByHalfTheCount)
{
    QList<int> calls;
    ChartTimeFrameWidget selector(selectorArgs(&calls));
    EXPECT_EQ(selector.selectedPosition(), 0);
    const struct
    {
        int position;
        bool toEnd;
    } cases[] = {{4, true}, {3, false}, {6, true}, {6, true}, {0, false}};
    for (const auto &c : cases) {
        selector.buttons().at(c.position)->click();
        EXPECT_EQ(selector.selectedPosition(), c.position);
        EXPECT_EQ(selector.scrollsToEnd(), c.toEnd) << c.position;
        EXPECT_TRUE(selector.buttons().at(c.position)->isSelectedFrame());
    }
    EXPECT_EQ(calls, (QList<int>{4, 3, 6, 6, 0}));
    // The block's rebuild keeps the selection.
    selector.buttons().at(2)->click();
    selector.setArgs(selectorArgs(&calls));
    EXPECT_EQ(selector.selectedPosition(), 2);
    EXPECT_TRUE(selector.buttons().at(2)->isSelectedFrame());
}

TEST(ChartTimeFrameWidget, FadesInHalfASecondAfterItIsShown)
{
    QList<int> calls;
    ChartTimeFrameWidget selector(selectorArgs(&calls));
    EXPECT_TRUE(selector.isStripHidden());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !selector.isStripHidden(); }, 2000));
}

ClosePrice weekPoint(int day, double price)
{
    ClosePrice point;
    point.time = QDateTime(QDate(2024, 3, 4 + day), QTime(14, 45));
    point.price = point.open = price;
    point.high = price + 0.2;
    point.low = price - 0.2;
    point.volume = 1000;
    return point;
}

struct StockChartFixture
{
    StockChartFixture()
    {
        statistic.chartCodes = {QStringLiteral("1D"), QStringLiteral("1W")};
        statistic.stockCharts[QStringLiteral("1W")] = {weekPoint(0, 21.5), weekPoint(1, 22.5),
                                                       weekPoint(2, 22.0), weekPoint(3, 23.0)};
        Stock stock;
        stock.matchedPrice = 23500;
        args.backgroundColor = QColor(0xFFFFFFFF);
        args.color = QColor(0xFF21273B);
        args.chartColor = QColor(0xFF27AE60);
        args.framePosition = 1;
        args.frameCode = QStringLiteral("1W");
        args.quote = stock;
        args.statistic = &statistic;
        args.logoSymbol = QStringLiteral("FPT");
    }

    StockStatistic statistic;
    StockChart::Args args;
};

TEST(StockChart, TouchShowsThePointUntilShortlyAfterLifting)
{
    StockChartFixture f;
    StockChart chart(f.args);
    chart.resize(360, 260);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    EXPECT_EQ(chart.priceText(), QStringLiteral("23.500"));
    EXPECT_EQ(chart.subtitleText(), QStringLiteral("2 (9,30%)"));

    StockChartArea *area = chart.area();
    ASSERT_NE(area, nullptr);
    const QPoint second = area->pointAt(1).toPoint();
    QTest::mousePress(area, Qt::LeftButton, {}, second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart.selectedPoint() == 1; }, 1000));
    EXPECT_EQ(chart.priceText(), QStringLiteral("22.500"));
    EXPECT_EQ(chart.subtitleText(), i18n(QStringLiteral("At")) + QStringLiteral(" 05/03 14:45"));

    QTest::mouseRelease(area, Qt::LeftButton, {}, second);
    EXPECT_EQ(chart.selectedPoint(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chart.selectedPoint(); }, 1000));
    EXPECT_EQ(chart.priceText(), QStringLiteral("23.500"));
}

TEST(StockChart, CandleModeAndTheFirstFrameDecorations)
{
    StockChartFixture f;
    f.args.isCandle = true;
    StockChart chart(f.args);
    chart.resize(360, 260);
    ASSERT_NE(chart.candles(), nullptr);
    EXPECT_EQ(chart.area(), nullptr);
    EXPECT_EQ(chart.referenceLine(), nullptr);

    f.args.isCandle = false;
    f.args.framePosition = 0;
    f.args.frameCode = QStringLiteral("1D");
    chart.setArgs(f.args);
    EXPECT_EQ(chart.candles(), nullptr);
    ASSERT_NE(chart.referenceLine(), nullptr);
    EXPECT_EQ(chart.referenceLine()->width(), 360 - 64);
    // Outside a live session the first frame has no live dot.
    ASSERT_NE(chart.area(), nullptr);
    EXPECT_EQ(chart.area()->liveDot(), nullptr);
}

} // namespace
} // namespace tovra::market
