#include "widgets/animation/ripple_anim_widget.h"

#include "widgets/animation/motion_curves.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>

namespace tovra {

CirclePainter::CirclePainter(QColor color) : m_color(color) {}

void CirclePainter::circle(QPainter &painter, const QRectF &rect, int index, double value,
                           int count) const
{
    if (index <= 0)
        return;
    QColor color = m_color;
    color.setAlphaF(static_cast<float>(color.alphaF() * rippleRingOpacity(index, value, count)));
    const double radius = rippleRingRadius(index, value, kBaseRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(rect.center(), radius, radius);
}

void CirclePainter::paint(QPainter &painter, const QRectF &area, double value) const
{
    for (int i = 1; i <= kRingCount; ++i)
        circle(painter, area, i, value, kRingCount);
}

RippleAnimWidget::RippleAnimWidget(QWidget *child, QColor color, int periodMs, QWidget *parent)
    : QWidget(parent), m_child(child), m_painter(color), m_controller(new QVariantAnimation(this))
{
    m_child->setParent(this);
    m_controller->setDuration(periodMs);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setLoopCount(-1);
    connect(m_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        update();
    });
    QTimer::singleShot(0, m_controller, [controller = m_controller] { controller->start(); });
    setMinimumSize(m_child->sizeHint());
}

void RippleAnimWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize child = m_child->sizeHint();
    m_child->setGeometry((width() - child.width()) / 2, (height() - child.height()) / 2,
                         child.width(), child.height());
}

void RippleAnimWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter.paint(painter, rect(), m_value);
}

} // namespace tovra
