/*
 * A fixed-size button that paints its own icon as stroked lines, an arrow or a cross depending on
 * its kind, and forwards clicks to the given callback.
 */
#include "features/ekyc/question/ui/ekyc_back_button.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::ekyc {

EkycBackButton::EkycBackButton(Kind kind, QColor color, std::function<void()> onTap,
                               QWidget *parent)
    : QAbstractButton(parent), m_kind(kind), m_color(color)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(44, 44);
    // The icon is only painted and the button has no text, so assistive tools depend on this name.
    setAccessibleName(kind == Kind::back ? QStringLiteral("back") : QStringLiteral("close"));
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // An empty callback is allowed and makes the click do nothing.
        if (onTap)
            onTap();
    });
}

void EkycBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = QRectF(rect()).center();
    QPainterPath path;
    if (m_kind == Kind::back) {
        // In the 44 pixel square the centre is (22, 22): the shaft runs from x 30 to x 14, and the
        // head goes from (20, 16) through the tip to (20, 28).
        path.moveTo(c.x() + 8, c.y());
        path.lineTo(c.x() - 8, c.y());
        path.moveTo(c.x() - 2, c.y() - 6);
        path.lineTo(c.x() - 8, c.y());
        path.lineTo(c.x() - 2, c.y() + 6);
    } else {
        path.moveTo(c.x() - 7, c.y() - 7);
        path.lineTo(c.x() + 7, c.y() + 7);
        path.moveTo(c.x() + 7, c.y() - 7);
        path.lineTo(c.x() - 7, c.y() + 7);
    }
    painter.drawPath(path);
}

} // namespace tovra::ekyc
