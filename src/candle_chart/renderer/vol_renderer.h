/*
 * Declares the renderer of the volume pane, which takes its range and rectangle at construction
 * and is then called per entry for bars and header.
 */
#pragma once

#include "candle_chart/renderer/base_chart_renderer.h"

#include <QFont>

namespace tovra::candle_chart {

/// The volume bars, the "VOL:" header and the pane's maximum.
class VolRenderer final : public BaseChartRenderer
{
public:
    VolRenderer(const QRectF &paneRect, double maxValue, double minValue, double headerOffset,
                int priceDecimals, const ChartStyle &style, const ChartColors &colors,
                const QFont &font);

    void drawChart(QPainter &canvas, const TvLineEntity &entry, double x) override;
    void drawText(QPainter &canvas, const TvLineEntity &entry) override;
    // Not an override, so it has to be called on this type and not through the base renderer.
    void drawVerticalText(QPainter &canvas);

    [[nodiscard]] double getVolY(double value) const;

private:
    double m_volWidth;
    QFont m_font;
};

} // namespace tovra::candle_chart
