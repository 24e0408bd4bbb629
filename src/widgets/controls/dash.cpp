/*
 * Paints a row of filled rectangles on a widget of fixed size. Painting and counting both ask
 * dashOffsets with the same three values, so they agree.
 */
#include "widgets/controls/dash.h"

#include "widgets/controls/decoration_math.h"

#include <QPainter>

#include <cmath>

namespace tovra {

Dash::Dash(Args args, QWidget *parent) : QWidget(parent), m_args(args)
{
    // Rounded up so that a fraction is not cut off: a length of 20.5 gives 21 pixels.
    setFixedSize(static_cast<int>(std::ceil(m_args.length)),
                 std::max(1, static_cast<int>(std::ceil(m_args.dashThickness))));
}

int Dash::dashCount() const
{
    return static_cast<int>(dashOffsets(m_args.length, m_args.dashLength, m_args.dashGap).size());
}

void Dash::step(QPainter &painter, double x) const
{
    painter.fillRect(QRectF(x, 0, m_args.dashLength, m_args.dashThickness), m_args.color);
}

void Dash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const double x : dashOffsets(m_args.length, m_args.dashLength, m_args.dashGap))
        step(painter, x);
}

} // namespace tovra
