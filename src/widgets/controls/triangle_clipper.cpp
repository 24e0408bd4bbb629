/*
 * Fills itself with one child and cuts the widget to a triangle with a mask. The mask does not
 * scale with the widget, so each resize rebuilds it from the new size.
 */
#include "widgets/controls/triangle_clipper.h"

#include <QRegion>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace tovra {

TriangleClipper::TriangleClipper(TriangleClipperType type, QWidget *child, QWidget *parent)
    : QWidget(parent), m_type(type), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A null child is allowed and leaves the layout empty.
    if (m_child)
        layout->addWidget(m_child);
}

void TriangleClipper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QPolygon polygon = trianglePath(m_type, event->size()).toFillPolygon().toPolygon();
    setMask(QRegion(polygon));
}

} // namespace tovra
