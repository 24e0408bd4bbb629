/*
 * Paints a looping loader: a rising line that draws itself over a baseline with a shaded area
 * below and a dot at its tip, then fades out. PaintedLoop supplies the progress; drawnFraction and
 * opacity turn it into a line length and a strength, and paintEvent builds each frame from those
 * two values alone.
 */
#include "features/market/ui/stock_detail_v2/stock_loader_animation.h"

#include "widgets/controls/control_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace tovra::market {

namespace {

// The line's corners as fractions of the drawing area, left to right, rising overall.
constexpr std::array<QPointF, 6> kLoaderLine{
    {{0.0, 0.78}, {0.2, 0.56}, {0.36, 0.68}, {0.56, 0.38}, {0.72, 0.48}, {1.0, 0.12}}};

/// The part of the line up to `fraction` of its length, in widget coordinates.
QList<QPointF> loaderPolyline(const QRectF &area, double fraction)
{
    QList<QPointF> corners;
    for (const QPointF &corner : kLoaderLine)
        corners.append(
            {area.left() + corner.x() * area.width(), area.top() + corner.y() * area.height()});
    double total = 0;
    for (int i = 1; i < corners.size(); ++i)
        total += QLineF(corners[i - 1], corners[i]).length();
    // Length still to be drawn. In a 100 by 100 area the line is about 150 long, so a fraction of
    // 0.25 gives 37.6: the first segment of 29.7 is drawn whole and the second, 20 long, up to 39
    // percent. A fraction of 0 leaves just the first corner.
    double left = total * fraction;
    QList<QPointF> drawn{corners.first()};
    for (int i = 1; i < corners.size() && left > 0; ++i) {
        const QLineF segment(corners[i - 1], corners[i]);
        if (segment.length() <= left) {
            drawn.append(corners[i]);
            left -= segment.length();
        } else {
            drawn.append(segment.pointAt(left / segment.length()));
            left = 0;
        }
    }
    return drawn;
}

} // namespace

StockLoaderAnimation::StockLoaderAnimation(QWidget *parent) : PaintedLoop(kLoopMs, kWholeAt, parent)
{
    setObjectName(QStringLiteral("StockLoaderAnimation"));
    setFixedSize(kWidth, kHeight);
    // Clicks pass through to whatever lies beneath the loader.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double StockLoaderAnimation::drawnFraction(double progress)
{
    // Reaches 1 at kWholeAt and stays there, so the finished line holds for the rest of the loop.
    return std::clamp(progress / kWholeAt, 0.0, 1.0);
}

double StockLoaderAnimation::opacity(double progress)
{
    if (progress <= kFadeFrom)
        return 1.0;
    // Falls evenly to 0 at the end of the loop; halfway between kFadeFrom and 1 it is 0.5.
    return std::clamp((1.0 - progress) / (1.0 - kFadeFrom), 0.0, 1.0);
}

void StockLoaderAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor color = ctl::primaryColor();
    const double dot = 5;
    // Inset by the dot's radius, so the dot is not cut off when the tip touches an edge of the
    // area.
    const QRectF area = QRectF(rect()).adjusted(dot, dot, -dot, -dot);

    // The baseline stays while the line fades, so the end of a loop matches its start.
    painter.setPen(QPen(ctl::dividerColor(), 1));
    painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    painter.setOpacity(opacity(progress()));

    const QList<QPointF> drawn = loaderPolyline(area, drawnFraction(progress()));
    // A single point has no line or area to draw, so a frame at the very start shows the baseline
    // only.
    if (drawn.size() < 2)
        return;
    QPainterPath fill;
    fill.moveTo(drawn.first().x(), area.bottom());
    for (const QPointF &point : drawn)
        fill.lineTo(point);
    fill.lineTo(drawn.last().x(), area.bottom());
    fill.closeSubpath();
    // Spans the full area rather than the drawn part, so the shade at a given height does not
    // shift as the line grows.
    QLinearGradient shade(area.topLeft(), area.bottomLeft());
    QColor top = color;
    top.setAlphaF(0.28f);
    QColor bottom = color;
    bottom.setAlphaF(0.0f);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter.fillPath(fill, shade);

    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(drawn.data(), int(drawn.size()));
    // Without an outline the dot keeps its exact radius; painted last, it covers the line's end.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(drawn.last(), dot, dot);
}

} // namespace tovra::market
