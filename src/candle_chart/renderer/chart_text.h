#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

class QColor;
class QPainter;

namespace tovra::candle_chart {

/// A laid-out chart text: its size is rounded up to whole pixels, as the layout measures it.
class ChartText
{
public:
    ChartText(const QFont &font, QString text);

    [[nodiscard]] double width() const { return m_width; }
    [[nodiscard]] double height() const { return m_height; }
    /// Draws with the top-left corner at `topLeft`.
    void draw(QPainter &canvas, const QPointF &topLeft, const QColor &color) const;

    /// The chart's text font: size 10 in pixels.
    [[nodiscard]] static QFont chartFont();

private:
    QFont m_font;
    QString m_text;
    double m_width;
    double m_height;
    double m_ascent;
};

} // namespace tovra::candle_chart
