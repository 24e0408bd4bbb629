// Frame time of the candlestick chart over 5,000 candles while panning and zooming.
// Goal: under 2 ms per frame (layout and paint of one 360 x 400 frame).

#include "candle_chart/chart_style.h"
#include "candle_chart/renderer/chart_painter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using tovra::candle_chart::ChartPainter;
using tovra::candle_chart::ChartStyle;
using tovra::candle_chart::StockV2Color;
using tovra::candle_chart::TvLineEntity;

QList<TvLineEntity> benchCandles(int count)
{
    QList<TvLineEntity> entries;
    entries.reserve(count);
    double close = 25.0;
    for (int i = 0; i < count; ++i) {
        const double open = close;
        close = std::max(1.0, open + std::sin(i * 0.37) * 0.6);
        entries.append(TvLineEntity::fromCustom(
            open, std::max(open, close) + 0.3, std::min(open, close) - 0.3, close,
            100000 + (i * 7919) % 50000, 1'600'000'000'000LL + i * 86'400'000LL));
    }
    return entries;
}

// One frame per iteration: a drag step and a zoom step, as a pan-and-pinch gesture paints.
void BM_CandleChartPanZoomFrame(benchmark::State &state)
{
    const auto entries = benchCandles(5000);
    const ChartStyle style;
    const StockV2Color colors(QColor(0xFF18191D));
    QImage frame(360, 400, QImage::Format_ARGB32_Premultiplied);
    double scrollX = 0;
    double scale = 1;
    bool zoomingIn = true;
    for (auto _ : state) {
        scrollX = std::fmod(scrollX + 37, 50000);
        scale += zoomingIn ? 0.05 : -0.05;
        if (scale >= 2.2 || scale <= 0.5)
            zoomingIn = !zoomingIn;
        QPainter canvas(&frame);
        ChartPainter painter(entries, style, colors, scale, scrollX, false, state.range(0) != 0,
                             180, [](const auto &) {});
        painter.paint(canvas, QSizeF(frame.size()));
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_CandleChartPanZoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
