/*
 * Prepares a painter for round pictures: what is drawn after the call stays inside the circle
 * until the caller changes the clip.
 */
#include "widgets/images/circle_clip.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra {

QRectF beginCircleImage(QPainter &painter, double diameter, const QColor &background)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, diameter, diameter);
    QPainterPath circle;
    circle.addEllipse(box);
    painter.setClipPath(circle);
    // The clip is already set, so this square fill colours only the circle.
    painter.fillRect(box, background);
    return box;
}

} // namespace tovra
