#include "candle_chart/renderer/chart_painter.h"

#include "candle_chart_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace tovra::candle_chart {
namespace {

constexpr QSize kSize(360, 400);

struct Painted
{
    explicit Painted(QList<TvLineEntity> list, bool tapped = false, double selectX = 0)
        : entries(std::move(list)), image(kSize, QImage::Format_ARGB32)
    {
        image.fill(Qt::transparent);
        ChartPainter painter(entries, style, colors, 1, 0, false, tapped, selectX,
                             [this](const InfoWindowEntity &info) { infos.append(info); });
        QPainter canvas(&image);
        painter.paint(canvas, QSizeF(kSize));
        priceDecimals = painter.priceDecimals();
    }

    [[nodiscard]] QColor at(int x, int y) const { return image.pixelColor(x, y); }

    QList<TvLineEntity> entries;
    ChartStyle style;
    StockV2Color colors{QColor(0xFF223344)};
    QImage image;
    QList<InfoWindowEntity> infos;
    int priceDecimals = 0;
};

TEST(ChartPainter, CandleAndVolumeColoursFollowTheDirection)
{
    // One entry: open 100, close 101, range 99..102; its body spans y 125..215 at x 1.25..9.75.
    const Painted rising(fixture::risingSeries(1));
    EXPECT_EQ(rising.at(5, 170), rising.colors.risingColor);
    EXPECT_EQ(rising.at(5, 350), rising.colors.risingColor);
    EXPECT_EQ(rising.at(30, 170), QColor(0xFF223344)); // the page's own background

    auto flat = fixture::risingSeries(1);
    flat[0].close = flat[0].open;
    const Painted unchanged(flat);
    EXPECT_EQ(unchanged.at(5, 350), unchanged.colors.fallingColor); // falling bar
    EXPECT_EQ(unchanged.at(5, 215), unchanged.colors.risingColor);  // 1.5-high rising body

    auto down = fixture::risingSeries(1);
    std::swap(down[0].open, down[0].close);
    const Painted falling(down);
    EXPECT_EQ(falling.at(5, 170), falling.colors.fallingColor);
}

TEST(ChartPainter, FlatRangeSitsOnTheMiddleOfTheContent)
{
    const ChartStyle style;
    const ChartColors colors;
    // Main pane 30..310, content 35..305; a flat 50 opens to 25..75.
    const MainRenderer renderer(QRectF(0, 30, 360, 280), 50, 50, 30, 1, style, colors, 1);
    EXPECT_DOUBLE_EQ(renderer.maxValue(), 75);
    EXPECT_DOUBLE_EQ(renderer.minValue(), 25);
    EXPECT_DOUBLE_EQ(renderer.getY(50), 170);
    EXPECT_DOUBLE_EQ(renderer.getY(75), 35);
}

TEST(ChartPainter, NoEntriesDrawOnlyTheBackground)
{
    const Painted painted({});
    for (const QPoint point : {QPoint(5, 170), QPoint(200, 350), QPoint(300, 395)})
        EXPECT_EQ(painted.at(point.x(), point.y()), QColor(0xFF223344));
    EXPECT_TRUE(painted.infos.isEmpty());
}

TEST(ChartPainter, DecimalsComeFromTheFirstEntry)
{
    auto entries = fixture::risingSeries(2);
    EXPECT_EQ(Painted(entries).priceDecimals, 1);
    entries[0].close = 23.45;
    entries[1].close = 23.456;
    EXPECT_EQ(Painted(entries).priceDecimals, 2);
}

TEST(ChartPainter, SelectionSendsTheEntryAndTheSideOfTheWindow)
{
    const auto entries = fixture::risingSeries(100);
    const Painted right(entries, true, 249);
    ASSERT_EQ(right.infos.size(), 1);
    EXPECT_EQ(right.infos[0].entry, entries[99]);
    EXPECT_TRUE(right.infos[0].onLeft);

    const Painted left(entries, true, 10);
    ASSERT_EQ(left.infos.size(), 1);
    EXPECT_EQ(left.infos[0].entry, entries[77]);
    EXPECT_FALSE(left.infos[0].onLeft);

    EXPECT_TRUE(Painted(entries, false, 249).infos.isEmpty());
}

} // namespace
} // namespace tovra::candle_chart
