#include "candle_chart/renderer/base_chart_renderer.h"

namespace tovra::candle_chart {

BaseChartRenderer::BaseChartRenderer(const QRectF &paneRect, double maxValue, double minValue,
                                     double headerOffset, int priceDecimals,
                                     const ChartColors &colors)
    : m_paneRect(paneRect)
    , m_maxValue(maxValue)
    , m_minValue(minValue)
    , m_headerOffset(headerOffset)
    , m_priceDecimals(priceDecimals)
    , m_colors(colors)
{
    // A flat range is opened around itself so the pane still has a scale.
    if (m_maxValue == m_minValue) {
        m_maxValue *= 1.5;
        m_minValue /= 2;
    }
    m_scaleY = m_paneRect.height() / (m_maxValue - m_minValue);
}

} // namespace tovra::candle_chart
