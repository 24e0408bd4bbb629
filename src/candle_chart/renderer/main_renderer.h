#pragma once

#include "candle_chart/renderer/base_chart_renderer.h"

namespace tovra::candle_chart {

/// The candles of the main pane; its header is empty (the chart draws no averages).
class MainRenderer final : public BaseChartRenderer
{
public:
    MainRenderer(const QRectF &paneRect, double maxValue, double minValue, double headerOffset,
                 int priceDecimals, const ChartStyle &style, const ChartColors &colors,
                 double scaleX);

    void drawChart(QPainter &canvas, const TvLineEntity &entry, double x) override;
    void drawText(QPainter &, const TvLineEntity &) override {}

    [[nodiscard]] double getY(double value) const;

    static constexpr double contentPadding = 5;

private:
    void drawCandle(QPainter &canvas, const TvLineEntity &entry, double x);

    double m_candleWidth;
    double m_candleLineWidth;
    QRectF m_contentRect;
};

} // namespace tovra::candle_chart
