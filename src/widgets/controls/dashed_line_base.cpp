/*
 * Draws a straight dashed line in either orientation from one Shape. The constructor fixes the
 * thickness and leaves the length to the layout; each paint derives the dash count from the
 * current length and has spreadDashes place that many starts.
 */
#include "widgets/controls/dashed_line_base.h"

#include "widgets/controls/control_style.h"
#include "widgets/controls/decoration_math.h"

#include <QPainter>

#include <cmath>

namespace tovra {

DashedLineBase::DashedLineBase(Shape shape, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent), m_shape(shape), m_color(std::move(color))
{
    if (m_shape.orientation == Qt::Horizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(std::ceil(m_shape.dashHeight)));
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setFixedWidth(static_cast<int>(std::ceil(m_shape.dashWidth)));
    }
}

int DashedLineBase::length() const
{
    return m_shape.orientation == Qt::Horizontal ? width() : height();
}

int DashedLineBase::dashCount() const
{
    // Whole division: 100 pixels at a pitch of 7 give 14 dashes, and a line shorter than the pitch
    // gives 0, so nothing is painted. The pitch must not be 0.
    return length() / m_shape.pitch;
}

QSize DashedLineBase::sizeHint() const
{
    if (m_shape.orientation == Qt::Horizontal)
        return {m_shape.lengthHint, static_cast<int>(std::ceil(m_shape.dashHeight))};
    return {static_cast<int>(std::ceil(m_shape.dashWidth)), m_shape.lengthHint};
}

void DashedLineBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Read at each paint, so a line without its own colour follows the current theme.
    const QColor color = m_color.value_or(ctl::unselectedControlColor());
    const bool horizontal = m_shape.orientation == Qt::Horizontal;
    const double along = horizontal ? m_shape.dashWidth : m_shape.dashHeight;
    for (const double at : spreadDashes(length(), along, dashCount())) {
        const QPointF corner = horizontal ? QPointF(at, 0) : QPointF(0, at);
        painter.fillRect(QRectF(corner, QSizeF(m_shape.dashWidth, m_shape.dashHeight)), color);
    }
}

} // namespace tovra
