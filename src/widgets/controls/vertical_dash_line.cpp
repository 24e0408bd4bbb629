#include "widgets/controls/vertical_dash_line.h"

#include "widgets/controls/decoration_math.h"

#include <QPainter>

#include <cmath>

namespace tovra {

VerticalDashLine::VerticalDashLine(double dashHeight, double dashWidth, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_dashHeight(dashHeight)
    , m_dashWidth(dashWidth)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFixedWidth(static_cast<int>(std::ceil(dashWidth)));
}

int VerticalDashLine::dashCount() const
{
    return height() / 6;
}

QSize VerticalDashLine::sizeHint() const
{
    return {static_cast<int>(std::ceil(m_dashWidth)), 60};
}

void VerticalDashLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const double y : spreadDashes(height(), m_dashHeight, dashCount()))
        painter.fillRect(QRectF(0, y, m_dashWidth, m_dashHeight), m_color);
}

} // namespace tovra
