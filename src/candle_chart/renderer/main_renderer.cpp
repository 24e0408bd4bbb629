/*
 * Turns one entry's prices into a filled body and a wick in the main pane. The constructor fixes a
 * linear price-to-pixel scale over the pane less its vertical padding, and `getY` applies it to
 * the four prices of each candle.
 */
#include "candle_chart/renderer/main_renderer.h"

#include <QPainter>

namespace tovra::candle_chart {

MainRenderer::MainRenderer(const QRectF &paneRect, double maxValue, double minValue,
                           double headerOffset, int priceDecimals, const ChartStyle &style,
                           const ChartColors &colors, double /*scaleX*/)
    : BaseChartRenderer(paneRect, maxValue, minValue, headerOffset, priceDecimals, colors)
    , m_candleWidth(style.candleWidth)
    , m_candleLineWidth(style.candleLineWidth)
    , m_contentRect(paneRect.adjusted(0, contentPadding, 0, -contentPadding))
{
    // Pixels per price unit. A content height of 200 and a range of 100 to 110 give 20, so a price
    // of 108 lies 40 pixels below the content top. With equal bounds the scale is infinite and a
    // value at that bound yields NaN, which the last branch of `drawCandle` catches.
    m_scaleY = m_contentRect.height() / (m_maxValue - m_minValue);
}

double MainRenderer::getY(double value) const
{
    return (m_maxValue - value) * m_scaleY + m_contentRect.top();
}

void MainRenderer::drawChart(QPainter &canvas, const TvLineEntity &entry, double x)
{
    drawCandle(canvas, entry, x);
}

void MainRenderer::drawCandle(QPainter &canvas, const TvLineEntity &entry, double x)
{
    const double high = getY(entry.high);
    const double low = getY(entry.low);
    double open = getY(entry.open);
    const double close = getY(entry.close);
    const double halfBody = m_candleWidth / 2;
    QColor color;
    QRectF body;
    // Pixel y grows downwards, so a larger open y means the close price is higher; equal prices
    // count as rising.
    if (open >= close) {
        // Keeps a flat body visible by moving the open edge, so the close edge stays exact. With a
        // line width of 1, an open y of 50.3 and a close y of 50 become 51 and 50.
        if (open - close < m_candleLineWidth)
            open = close + m_candleLineWidth;
        color = m_colors.risingColor;
        body = QRectF(QPointF(x - halfBody, close), QPointF(x + halfBody, open));
    } else if (open < close) {
        if (close - open < m_candleLineWidth)
            open = close - m_candleLineWidth;
        color = m_colors.fallingColor;
        body = QRectF(QPointF(x - halfBody, open), QPointF(x + halfBody, close));
    } else {
        return; // an undefined y: nothing to draw
    }
    canvas.fillRect(body, color);
    const double halfWick = m_candleLineWidth / 2;
    canvas.fillRect(QRectF(QPointF(x - halfWick, high), QPointF(x + halfWick, low)), color);
}

} // namespace tovra::candle_chart
