#include "widgets/controls/dash_line.h"

#include "widgets/controls/control_style.h"
#include "widgets/controls/decoration_math.h"

#include <QPainter>

#include <cmath>

namespace tovra {

DashLine::DashLine(double dashHeight, double dashWidth, QWidget *parent)
    : QWidget(parent)
    , m_dashHeight(dashHeight)
    , m_dashWidth(dashWidth)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(dashHeight)));
}

int DashLine::dashCount() const
{
    return width() / 7;
}

QSize DashLine::sizeHint() const
{
    return {100, static_cast<int>(std::ceil(m_dashHeight))};
}

void DashLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const double x : spreadDashes(width(), m_dashWidth, dashCount()))
        painter.fillRect(QRectF(x, 0, m_dashWidth, m_dashHeight), ctl::unselectedControlColor());
}

} // namespace tovra
