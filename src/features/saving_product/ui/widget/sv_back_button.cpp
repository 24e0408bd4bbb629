/*
 * Paints a fixed-size round button by hand and leaves the click handling to QAbstractButton, so
 * the owner connects to its clicked signal.
 */
#include "features/saving_product/ui/widget/sv_back_button.h"

#include "core/i18n.h"

#include <QPainter>

namespace tovra::saving_product {

SvBackButton::SvBackButton(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("sv_back"));
    // The button has no text, so this name is what a screen reader can announce.
    setAccessibleName(i18n(QStringLiteral("back")));
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
}

void SvBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor face(Qt::white);
    face.setAlphaF(0.4);
    painter.setBrush(face);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(rect());
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = QRectF(rect()).center();
    // The centre of the 32 by 32 box is (16, 16), so the arrow runs (19, 10), (13, 16), (19, 22).
    painter.drawPolyline(
        QPolygonF{{c.x() + 3, c.y() - 6}, {c.x() - 3, c.y()}, {c.x() + 3, c.y() + 6}});
}

} // namespace tovra::saving_product
