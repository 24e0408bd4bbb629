/*
 * Paints two overlapping squares of m_size in a box of m_size * m_factor, so the factor sets how
 * far they stand apart, and hands a click to the given callback.
 */
#include "widgets/controls/copy_button.h"

#include "widgets/controls/control_style.h"

#include <QPainter>

#include <cmath>

namespace tovra {

CopyButton::CopyButton(std::function<void()> onPressed, double factor, double size, QWidget *parent)
    : QAbstractButton(parent), m_onPressed(std::move(onPressed)), m_size(size), m_factor(factor)
{
    setCursor(Qt::PointingHandCursor);
    // Needs m_size and m_factor, which sizeHint() reads, to be set by the initialisers.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

QSize CopyButton::sizeHint() const
{
    // Rounded up so that no edge is cut: 16 * 1.3 = 20.8 takes 21.
    const int side = static_cast<int>(std::ceil(m_size * m_factor));
    return {side, side};
}

void CopyButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double box = m_size * m_factor;
    const double inset = 0.75; // half the border, so the stroke stays inside
    painter.setPen(QPen(ctl::unselectedControlColor(), 1.5));
    const QRectF back(box - m_size + inset, inset, m_size - 2 * inset, m_size - 2 * inset);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(back, 3, 3);
    const QRectF front(inset, box - m_size + inset, m_size - 2 * inset, m_size - 2 * inset);
    // Filled, unlike the back square, to hide the lines that run beneath it; hence drawn last.
    painter.setBrush(ctl::scaffoldBackgroundColor());
    painter.drawRoundedRect(front, 3, 3);
}

} // namespace tovra
