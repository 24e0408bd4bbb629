/*
 * Turns a centre and size into the opening's rectangle and cuts it out of a given area.
 */
#include "screens/tutorial/inverted_clipper.h"

namespace tovra::screens {

QRectF InvertedClipper::hole() const
{
    // Centre x 100 and width 40 give a left edge of 80.
    return QRectF(m_center.x() - m_width / 2, m_center.y() - m_height / 2, m_width, m_height);
}

QPainterPath InvertedClipper::clip(const QRectF &area) const
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(area);
    path.addRoundedRect(hole(), kCornerRadius, kCornerRadius);
    return path;
}

} // namespace tovra::screens
