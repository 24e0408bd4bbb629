/*
 * Measures a string once at construction, so callers can align it by width and height before
 * drawing it with the same font.
 */
#include "candle_chart/renderer/chart_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tovra::candle_chart {

ChartText::ChartText(const QFont &font, QString text) : m_font(font), m_text(std::move(text))
{
    const QFontMetricsF metrics(m_font);
    m_width = std::ceil(metrics.horizontalAdvance(m_text));
    m_height = std::ceil(metrics.height());
    m_ascent = metrics.ascent();
}

void ChartText::draw(QPainter &canvas, const QPointF &topLeft, const QColor &color) const
{
    canvas.setFont(m_font);
    canvas.setPen(color);
    // QPainter places text by its baseline, so the ascent is added to turn the top edge into a
    // baseline.
    canvas.drawText(QPointF(topLeft.x(), topLeft.y() + m_ascent), m_text);
}

QFont ChartText::chartFont()
{
    QFont font;
    font.setPixelSize(10);
    return font;
}

} // namespace tovra::candle_chart
