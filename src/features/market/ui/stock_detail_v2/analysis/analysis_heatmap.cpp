/*
 * Paints one comparison bar from a HeatmapLayout that was computed beforehand. The constructor
 * fixes the height from the same constants that paintEvent uses to step down the widget, so the
 * two must change together. Painting runs from top to bottom with a moving y: value box and
 * pointer, gradient bar and dot, then pins. The layout's insets count from the bar's left edge.
 */
#include "features/market/ui/stock_detail_v2/analysis/analysis_heatmap.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tovra::market {

namespace {

const QColor kHeatmapFill(palette::kCanvas);
const QColor kHeatmapPin(palette::kTextMuted);
constexpr int kHeatmapPadding = 8;
constexpr int kHeatmapBoxHeight = 24;
constexpr int kHeatmapPointer = 6;
constexpr int kHeatmapPinRow = 34;

// Building a QColor from a QRgb drops its alpha and gives an opaque colour, so the alpha is set
// afterwards.
QColor heatmapGradientColor(QRgb rgb)
{
    QColor color(rgb);
    color.setAlphaF(0.33f);
    return color;
}

void drawHeatmapPin(QPainter &painter, QPointF tip)
{
    QPainterPath pin;
    pin.moveTo(tip);
    pin.lineTo(tip + QPointF(-4, 6));
    pin.lineTo(tip + QPointF(4, 6));
    pin.closeSubpath();
    painter.fillPath(pin, kHeatmapPin);
}

} // namespace

AnalysisHeatmap::AnalysisHeatmap(HeatmapLayout layout, AnalysisMeasures measures, QWidget *parent)
    : QWidget(parent), m_layout(std::move(layout)), m_measures(measures)
{
    // With a vertical padding of 12 this gives 16 + 24 + 6 + 12 + 34 = 92 pixels; a fraction is
    // cut off.
    setFixedHeight(int(2 * kHeatmapPadding + kHeatmapBoxHeight + kHeatmapPointer +
                       m_measures.verticalPadding + kHeatmapPinRow));
}

void AnalysisHeatmap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData &theme = ThemeModel::current();
    painter.fillRect(rect(), kHeatmapFill);
    // Centres the bar in a wider widget. In a narrower one the bar starts at 0 and shrinks to the
    // widget's width.
    const double left = std::max(0.0, (width() - m_measures.heatMapWidth) / 2);
    const double barWidth = std::min<double>(m_measures.heatMapWidth, width());
    double y = kHeatmapPadding;

    const double boxWidth = m_measures.widthOfBoxPercent();
    const QRectF box(left + m_layout.boxInset, y, boxWidth, kHeatmapBoxHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.primaryColor);
    painter.drawRoundedRect(box, 4, 4);
    QFont font = theme.bodySmall.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(theme.scaffoldBackgroundColor);
    painter.drawText(box, Qt::AlignCenter, m_layout.boxText.trimmed());
    QPainterPath pointer;
    pointer.moveTo(box.center().x() - 5, box.bottom());
    pointer.lineTo(box.center().x() + 5, box.bottom());
    pointer.lineTo(box.center().x(), box.bottom() + kHeatmapPointer);
    pointer.closeSubpath();
    painter.fillPath(pointer, theme.primaryColor);
    y += kHeatmapBoxHeight + kHeatmapPointer;

    const double barHeight = m_measures.verticalPadding;
    // The gradient uses widget coordinates, so it starts at `left` for its end colours to meet the
    // bar's ends.
    QLinearGradient gradient(left, 0, left + barWidth, 0);
    QList<QColor> colours{heatmapGradientColor(palette::kHeatLow),
                          heatmapGradientColor(palette::kHeatMiddle),
                          heatmapGradientColor(palette::kHeatHigh)};
    // The middle colour stays in place; only the two ends swap.
    if (!m_layout.redToGreen)
        std::reverse(colours.begin(), colours.end());
    gradient.setColorAt(0, colours[0]);
    gradient.setColorAt(0.5, colours[1]);
    gradient.setColorAt(1, colours[2]);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(left, y, barWidth, barHeight), barHeight / 2, barHeight / 2);
    const double dot = 0.75 * barHeight;
    painter.setBrush(theme.primaryColor);
    painter.drawEllipse(QRectF(left + m_layout.dotInset, y + (barHeight - dot) / 2, dot, dot));
    // The 2 pixel gap comes out of the bottom padding, as the fixed height does not count it.
    y += barHeight + 2;

    painter.setFont(theme.bodySmall.font());
    painter.setPen(kHeatmapPin);
    const QRectF pins(left, y, barWidth, kHeatmapPinRow);
    // The text starts 8 pixels down, below the 6 pixel high triangle. Its alignment uses the whole
    // bar width, so `tipX` moves only the triangle.
    const auto drawPin = [&](const QString &text, Qt::Alignment align, double tipX) {
        drawHeatmapPin(painter, QPointF(tipX, pins.top()));
        painter.setPen(kHeatmapPin);
        painter.drawText(pins.adjusted(0, 8, 0, 0), align | Qt::AlignTop, text.trimmed());
    };
    if (m_layout.leftPin)
        drawPin(*m_layout.leftPin, Qt::AlignLeft, pins.left() + 6);
    if (m_layout.middlePin)
        drawPin(*m_layout.middlePin, Qt::AlignHCenter,
                pins.center().x() + m_layout.middleInset / 2);
    if (m_layout.rightPin)
        drawPin(*m_layout.rightPin, Qt::AlignRight, pins.right() - 6);
}

} // namespace tovra::market
