#include "candle_chart/renderer/base_chart_painter.h"

#include "candle_chart_fixture.h"

#include <gtest/gtest.h>

namespace tovra::candle_chart {
namespace {

struct Layout
{
    explicit Layout(QList<TvLineEntity> list, double scaleX = 1, double scrollX = 0,
                    double width = 360)
        : entries(std::move(list)), painter(entries, style, scaleX, scrollX, false, false, 0)
    {
        painter.layout(QSizeF(width, 400));
    }

    QList<TvLineEntity> entries;
    ChartStyle style;
    BaseChartPainter painter;
};

TEST(BaseChartPainter, NewestEntriesAtScrollZero)
{
    const Layout layout(fixture::risingSeries(100));
    const auto &p = layout.painter;
    EXPECT_DOUBLE_EQ(p.getMinTranslateX(), -845.5);
    EXPECT_DOUBLE_EQ(*p.maxScrollOffset(), 845.5);
    EXPECT_DOUBLE_EQ(p.translateX(), -845.5);
    EXPECT_EQ(p.firstIndex(), 76);
    EXPECT_EQ(p.lastIndex(), 99);
    EXPECT_DOUBLE_EQ((p.getX(99) + p.translateX()) * 1, 249);
    // Ranges over the visible entries only: highs 178..201, lows 175..198, volumes 1076..1099.
    EXPECT_DOUBLE_EQ(p.mainHigh(), 201);
    EXPECT_DOUBLE_EQ(p.mainLow(), 175);
    EXPECT_DOUBLE_EQ(p.volumeHigh(), 1099);
    EXPECT_DOUBLE_EQ(p.volumeLow(), 0);
    EXPECT_EQ(p.highestIndex(), 99);
    EXPECT_EQ(p.lowestIndex(), 76);
}

TEST(BaseChartPainter, OldestEntryAtTheLeftEdgeAtFullScroll)
{
    const Layout layout(fixture::risingSeries(100), 1, 845.5);
    EXPECT_DOUBLE_EQ(layout.painter.translateX(), 0);
    EXPECT_EQ(layout.painter.firstIndex(), 0);
    EXPECT_DOUBLE_EQ(layout.painter.getX(0) + layout.painter.translateX(), 5.5);
}

TEST(BaseChartPainter, ShortSeriesScrollsOnlyWhenZoomedPastTheView)
{
    EXPECT_DOUBLE_EQ(Layout(fixture::risingSeries(20), 1.0).painter.getMinTranslateX(), 0);
    EXPECT_DOUBLE_EQ(Layout(fixture::risingSeries(20), 1.1).painter.getMinTranslateX(), 0);
    EXPECT_NEAR(Layout(fixture::risingSeries(20), 1.2).painter.getMinTranslateX(), -25.5, 1e-9);
}

TEST(BaseChartPainter, PanesFollowTheHeight)
{
    const Layout layout(fixture::risingSeries(3));
    // Display height 350: the volume pane takes a fifth of it below a gap of 12.
    EXPECT_EQ(layout.painter.mainRect(), QRectF(QPointF(0, 30), QPointF(360, 310)));
    EXPECT_EQ(layout.painter.volumeRect(), QRectF(QPointF(0, 322), QPointF(360, 380)));
}

TEST(BaseChartPainter, DateTokensFollowTheSpacingOfTheFirstPair)
{
    const QStringList minute{"mm", "-", "dd", " ", "HH", ":", "nn"};
    const QStringList daily{"yy", "-", "mm", "-", "dd"};
    const QStringList monthly{"yy", "-", "mm"};
    const QStringList full{"yyyy", "-", "mm", "-", "dd", " ", "HH", ":", "nn"};
    const struct
    {
        int count;
        qint64 step;
        QStringList tokens;
    } cases[] = {
        {1, 60, full},     {2, 60, minute},     {2, 86399, minute},
        {2, 86400, daily}, {2, 2419199, daily}, {2, 2419200, monthly},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Layout(fixture::risingSeries(c.count, c.step)).painter.dateTokens(), c.tokens)
            << c.count << " " << c.step;
}

TEST(BaseChartPainter, IndexLookupIsNearestCentreAndClampedSelection)
{
    const Layout layout(fixture::risingSeries(100));
    const auto &p = layout.painter;
    EXPECT_EQ(p.indexOfTranslateX(-1000), 0);
    EXPECT_EQ(p.indexOfTranslateX(1e9), 99);
    EXPECT_EQ(p.indexOfTranslateX(p.getX(10) + 5.49), 10);
    EXPECT_EQ(p.indexOfTranslateX(p.getX(10) + 5.5), 11); // half-way picks the later entry
    EXPECT_EQ(p.calculateSelectedX(-50), 76);
    EXPECT_EQ(p.calculateSelectedX(1000), 99);
    EXPECT_EQ(p.calculateSelectedX(249), 99);
}

TEST(BaseChartPainter, EqualHighsMarkTheEarlierEntry)
{
    auto entries = fixture::risingSeries(3);
    entries[0].high = entries[2].high = 500;
    entries[1].low = entries[2].low = 1;
    const Layout layout(entries);
    EXPECT_EQ(layout.painter.highestIndex(), 0);
    EXPECT_EQ(layout.painter.lowestIndex(), 1);
}

TEST(BaseChartPainter, NoEntriesLeaveTheScrollRangeUnset)
{
    const Layout layout({});
    EXPECT_FALSE(layout.painter.maxScrollOffset().has_value());
    EXPECT_EQ(layout.painter.firstIndex(), 0);
    EXPECT_EQ(layout.painter.lastIndex(), 0);
}

} // namespace
} // namespace tovra::candle_chart
