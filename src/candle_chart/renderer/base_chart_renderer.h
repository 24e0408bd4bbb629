#pragma once

#include "candle_chart/chart_style.h"
#include "candle_chart/entity/tv_line_entity.h"

#include <QPen>
#include <QRectF>

class QPainter;

namespace tovra::candle_chart {

/// Draws one pane: its value range, the entry at a chart x and the pane's header.
class BaseChartRenderer
{
public:
    BaseChartRenderer(const QRectF &paneRect, double maxValue, double minValue, double headerOffset,
                      int priceDecimals, const ChartColors &colors);
    virtual ~BaseChartRenderer() = default;

    /// Draws `entry` centred on chart x `x`; the canvas is already shifted and scaled.
    virtual void drawChart(QPainter &canvas, const TvLineEntity &entry, double x) = 0;
    /// The pane header for `entry`, in screen coordinates.
    virtual void drawText(QPainter &canvas, const TvLineEntity &entry) = 0;

    [[nodiscard]] double maxValue() const { return m_maxValue; }
    [[nodiscard]] double minValue() const { return m_minValue; }
    [[nodiscard]] double scaleY() const { return m_scaleY; }

protected:
    QRectF m_paneRect;
    double m_maxValue;
    double m_minValue;
    double m_scaleY = 0;
    double m_headerOffset;
    int m_priceDecimals;
    const ChartColors &m_colors;
};

} // namespace tovra::candle_chart
