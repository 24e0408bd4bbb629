#include "candle_chart/chart_info_window.h"
#include "candle_chart/tv_chart_widget.h"

#include "candle_chart_fixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace tovra::candle_chart {
namespace {

struct ChartFixture
{
    explicit ChartFixture(int count = 100)
    {
        TvChartWidget::Args args;
        args.entries = fixture::risingSeries(count);
        args.colors = StockV2Color(QColor(0xFFFFFFFF));
        args.onDragChanged = [this](bool flag) { dragChanges.append(flag); };
        args.onScrollEnd = [this](bool newest) { scrollEnds.append(newest); };
        args.onLowerPaneTap = [] {};
        args.infoDateTokens = {"yyyy", "-", "mm", "-", "dd"};
        chart = std::make_unique<TvChartWidget>(std::move(args));
        chart->resize(360, 400);
    }

    void waitForFling() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !chart->isFlinging(); }, 3000));
    }

    QList<bool> dragChanges;
    QList<bool> scrollEnds;
    std::unique_ptr<TvChartWidget> chart;
};

TEST(TvChartWidget, ZoomStopsAtItsBoundsAndIgnoresPinchesDuringDrags)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.onScaleStart();
    chart.onScaleUpdate(5);
    chart.onScaleEnd();
    EXPECT_DOUBLE_EQ(chart.scaleX(), 2.2);
    chart.onScaleStart();
    chart.onScaleUpdate(0.1);
    chart.onScaleEnd();
    EXPECT_DOUBLE_EQ(chart.scaleX(), 0.5);

    chart.onHorizontalDragDown();
    chart.onScaleStart();
    chart.onScaleUpdate(2);
    EXPECT_DOUBLE_EQ(chart.scaleX(), 0.5);
    chart.onScaleEnd();
    chart.onHorizontalDragCancel();
    EXPECT_EQ(f.dragChanges, (QList<bool>{true, false}));
}

TEST(TvChartWidget, DragScrollsWithinTheContentAndNotDuringAPinch)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.onHorizontalDragDown();
    chart.onHorizontalDragUpdate(100);
    EXPECT_DOUBLE_EQ(chart.scrollX(), 100);
    chart.onHorizontalDragUpdate(5000);
    EXPECT_DOUBLE_EQ(chart.scrollX(), 845.5);
    chart.onHorizontalDragUpdate(-5000);
    EXPECT_DOUBLE_EQ(chart.scrollX(), 0);
    chart.onScaleStart();
    chart.onHorizontalDragUpdate(100);
    EXPECT_DOUBLE_EQ(chart.scrollX(), 0);
}

TEST(TvChartWidget, FlingStopsAtEitherEndAndReportsIt)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.onHorizontalDragDown();
    chart.onHorizontalDragEnd(-2000);
    f.waitForFling();
    EXPECT_DOUBLE_EQ(chart.scrollX(), 0);
    EXPECT_EQ(f.scrollEnds, QList<bool>{true});
    EXPECT_EQ(f.dragChanges, (QList<bool>{true, false}));

    chart.onHorizontalDragDown();
    chart.onHorizontalDragEnd(100000);
    f.waitForFling();
    EXPECT_DOUBLE_EQ(chart.scrollX(), 845.5);
    EXPECT_EQ(f.scrollEnds, (QList<bool>{true, false}));
}

TEST(TvChartWidget, DragDuringAFlingStopsTheFlingFirst)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.onHorizontalDragDown();
    chart.onHorizontalDragUpdate(400);
    chart.onHorizontalDragEnd(-300);
    ASSERT_TRUE(chart.isFlinging());
    chart.onHorizontalDragDown();
    EXPECT_FALSE(chart.isFlinging());
    EXPECT_EQ(f.dragChanges, (QList<bool>{true, false, true}));
}

TEST(TvChartWidget, TapSelectsOnlyInTheMainPane)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.onTapUp(QPointF(100, 350)); // volume pane
    EXPECT_FALSE(chart.isTapped());
    chart.onTapUp(QPointF(100, 395)); // date band
    EXPECT_FALSE(chart.isTapped());
    chart.onTapUp(QPointF(100, 100));
    EXPECT_TRUE(chart.isTapped());
    EXPECT_DOUBLE_EQ(chart.selectX(), 100);
    chart.onHorizontalDragDown();
    EXPECT_FALSE(chart.isTapped());
}

TEST(TvChartWidget, InfoWindowShowsTheSelectedCandleBesideTheChart)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(249, 100));
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return chart.isLongPressing(); }, 5000));
    const auto *window = chart.infoWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isVisible(); }, 2000));
    // Entry 99 lies in the right half: the window goes to the left edge.
    EXPECT_EQ(window->geometry(), QRect(4, 25, 120, 106));
    EXPECT_EQ(window->infos().at(1), QStringLiteral("199.00"));
    EXPECT_EQ(window->infos().at(5), QStringLiteral("+1.00"));

    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(249, 100));
    EXPECT_FALSE(chart.isLongPressing());
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 2000));
}

TEST(TvChartWidget, TapSelectionWindowClosesWhenADragBegins)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(20, 100));
    EXPECT_TRUE(chart.isTapped());
    const auto *window = chart.infoWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isVisible(); }, 2000));
    // Entry 76 lies in the left half: the window goes to the right edge.
    EXPECT_EQ(window->geometry().left(), 360 - 120 - 4);
    chart.onHorizontalDragDown();
    chart.update();
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 2000));
}

TEST(ChartInfoWindow, RowsAndTheirSigns)
{
    const struct
    {
        double close;
        const char *change;
        const char *percent;
    } cases[] = {
        {21000, "+1000.00", "+5.00%"},
        {19000, "-1000.00", "-5.00%"},
        {20000, "0.00", "0.00%"},
    };
    const ChartColors colors;
    ChartInfoWindow window(colors, {"yyyy"});
    for (const auto &c : cases) {
        window.setEntry(TvLineEntity::fromCustom(20000, 21500, 18500, c.close, 10, 0));
        EXPECT_EQ(window.infos().at(1), QStringLiteral("20000.00"));
        EXPECT_EQ(window.infos().at(5), QString::fromLatin1(c.change));
        EXPECT_EQ(window.infos().at(6), QString::fromLatin1(c.percent));
    }
    EXPECT_EQ(window.valueColor(5), colors.infoWindowValueColor);
    window.setEntry(TvLineEntity::fromCustom(20000, 21500, 18500, 19000, 10, 0));
    EXPECT_EQ(window.valueColor(6), colors.infoWindowFallingColor);
    window.setEntry(TvLineEntity::fromCustom(0, 1, 0, 1, 10, 0));
    EXPECT_EQ(window.infos().at(6), QStringLiteral("+Infinity%"));
}

TEST(TvChartWidget, EmptyEntriesResetZoomScrollAndSelection)
{
    ChartFixture f;
    auto &chart = *f.chart;
    chart.onScaleStart();
    chart.onScaleUpdate(2);
    chart.onScaleEnd();
    chart.onHorizontalDragUpdate(50);
    chart.onTapUp(QPointF(80, 100));
    chart.setEntries({});
    EXPECT_DOUBLE_EQ(chart.scaleX(), 1);
    EXPECT_DOUBLE_EQ(chart.scrollX(), 0);
    EXPECT_DOUBLE_EQ(chart.selectX(), 0);
    // The next pinch still starts from the zoom of the last one.
    chart.onScaleStart();
    chart.onScaleUpdate(1);
    EXPECT_DOUBLE_EQ(chart.scaleX(), 2);
}

} // namespace
} // namespace tovra::candle_chart
