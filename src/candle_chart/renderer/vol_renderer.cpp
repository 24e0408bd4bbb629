/*
 * Draws the volume pane: a bar for each entry passed in, a header with an entry's volume, and the
 * pane's maximum at the right. Both texts sit above the pane's top by the header offset, while the
 * bars stand on its bottom edge.
 */
#include "candle_chart/renderer/vol_renderer.h"

#include "candle_chart/renderer/chart_text.h"
#include "candle_chart/utils/number_util.h"

#include <QPainter>

namespace tovra::candle_chart {

VolRenderer::VolRenderer(const QRectF &paneRect, double maxValue, double minValue,
                         double headerOffset, int priceDecimals, const ChartStyle &style,
                         const ChartColors &colors, const QFont &font)
    : BaseChartRenderer(paneRect, maxValue, minValue, headerOffset, priceDecimals, colors)
    , m_volWidth(style.volWidth)
    , m_font(font)
{}

double VolRenderer::getVolY(double value) const
{
    // The scale runs from zero, not from the minimum value, so bar heights stay proportional to
    // volume. With a height of 40 and a maximum of 200, a volume of 50 starts 30 pixels below the
    // top and leaves a bar of 10.
    return (m_maxValue - value) * (m_paneRect.height() / m_maxValue) + m_paneRect.top();
}

void VolRenderer::drawChart(QPainter &canvas, const TvLineEntity &entry, double x)
{
    // Besides having no bar to show, a zero volume may come with a maximum of 0, by which
    // `getVolY` would divide.
    if (entry.vol == 0)
        return;
    const double half = m_volWidth / 2;
    // An unchanged price is a rising candle but a falling bar.
    const QColor &color = entry.close > entry.open ? m_colors.risingColor : m_colors.fallingColor;
    canvas.fillRect(
        QRectF(QPointF(x - half, getVolY(entry.vol)), QPointF(x + half, m_paneRect.bottom())),
        color);
}

void VolRenderer::drawText(QPainter &canvas, const TvLineEntity &entry)
{
    const ChartText text(m_font, QStringLiteral("VOL:") % NumberUtil::format(entry.vol) %
                                     QStringLiteral("    "));
    text.draw(canvas, QPointF(5, m_paneRect.top() - m_headerOffset), m_colors.volumeTextColor);
}

void VolRenderer::drawVerticalText(QPainter &canvas)
{
    const ChartText text(m_font, NumberUtil::format(m_maxValue));
    // Subtracting the measured width aligns the text to the pane's right edge.
    text.draw(canvas, QPointF(m_paneRect.right() - text.width(), m_paneRect.top() - m_headerOffset),
              m_colors.axisTextColor);
}

} // namespace tovra::candle_chart
