/*
 * Draws a ring, a stem and a dot, all scaled from the icon size. The constructor fixes the widget
 * to the icon plus its padding, and a click anywhere in it calls the tap callback if there is one.
 */
#include "widgets/controls/info_button.h"

#include "widgets/controls/control_style.h"

#include <QPainter>

namespace tovra {

InfoButton::InfoButton(std::function<void()> onTap, std::optional<QColor> color, int iconSize,
                       QMargins padding, QWidget *parent)
    : QAbstractButton(parent)
    , m_onTap(std::move(onTap))
    , m_color(color.value_or(ctl::primaryColor()))
    , m_iconSize(iconSize)
    , m_padding(padding)
{
    setCursor(Qt::PointingHandCursor);
    // Needs m_iconSize and m_padding set already; the defaults give 24 by 28.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

QSize InfoButton::sizeHint() const
{
    return {m_iconSize + m_padding.left() + m_padding.right(),
            m_iconSize + m_padding.top() + m_padding.bottom()};
}

void InfoButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF icon(m_padding.left(), m_padding.top(), m_iconSize, m_iconSize);
    const double stroke = m_iconSize / 12.0;
    painter.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(icon.adjusted(stroke, stroke, -stroke, -stroke));
    const QPointF c = icon.center();
    // Coordinates on a 24-unit grid: at size 24 the ring's outline runs from 2 to 22, the stem
    // from 11 to 17, and the dot sits at 7.5.
    const double unit = m_iconSize / 24.0;
    painter.drawLine(QPointF(c.x(), c.y() - 1 * unit), QPointF(c.x(), c.y() + 5 * unit));
    // The brush comes after the ring, which would otherwise be filled.
    painter.setBrush(m_color);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(c.x(), c.y() - 4.5 * unit), 1.3 * unit, 1.3 * unit);
}

} // namespace tovra
