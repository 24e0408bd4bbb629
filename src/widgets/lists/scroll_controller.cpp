/*
 * Moves the vertical scroll bar of an attached area with one reusable animation. The area is held
 * by a guarded pointer, so after its deletion the offset reads 0 and no new move starts.
 */
#include "widgets/lists/scroll_controller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace tovra {

ScrollController::ScrollController(QObject *parent)
    : QObject(parent), m_animation(new QVariantAnimation(this))
{
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The area may be deleted while the animation runs; later steps then do nothing.
        if (m_area)
            m_area->verticalScrollBar()->setValue(value.toInt());
    });
}

ScrollController::~ScrollController() = default;

void ScrollController::attach(QAbstractScrollArea *area)
{
    // Otherwise a running move would carry on in the new area.
    m_animation->stop();
    m_area = area;
}

QAbstractScrollArea *ScrollController::area() const
{
    return m_area;
}

bool ScrollController::hasClients() const
{
    return !m_area.isNull();
}

int ScrollController::offset() const
{
    return m_area ? m_area->verticalScrollBar()->value() : 0;
}

bool ScrollController::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ScrollController::animateTo(int offset, std::chrono::milliseconds duration,
                                 const QEasingCurve &curve)
{
    if (!m_area)
        return;
    m_animation->stop();
    // Starting at the bar's present value lets a new move take over a running one without a jump.
    m_animation->setStartValue(this->offset());
    m_animation->setEndValue(offset);
    m_animation->setDuration(int(duration.count()));
    m_animation->setEasingCurve(curve);
    m_animation->start();
}

QEasingCurve ScrollController::ease()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace tovra
