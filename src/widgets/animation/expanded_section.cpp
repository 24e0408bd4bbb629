/*
 * Opens and closes a child by animating this widget's own fixed height between zero and the
 * child's hinted height. One animation yields m_value, sizeHint() turns it into a height, and
 * place() shifts the child so that its lower edge shows; toggling runs the same animation the
 * other way.
 */
#include "widgets/animation/expanded_section.h"

#include "widgets/animation/motion_curves.h"

#include <QResizeEvent>
#include <QVariantAnimation>

#include <cmath>

namespace tovra {

ExpandedSection::ExpandedSection(QWidget *child, bool expand, int durationMs, QWidget *parent)
    : QWidget(parent), m_child(child), m_expand(expand)
{
    m_child->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    prepareAnimations(durationMs);
    runExpandCheck();
}

void ExpandedSection::prepareAnimations(int durationMs)
{
    m_expandController = new QVariantAnimation(this);
    m_expandController->setDuration(durationMs);
    m_expandController->setEasingCurve(fastOutSlowIn());
    m_expandController->setStartValue(0.0);
    m_expandController->setEndValue(1.0);
    connect(m_expandController, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // The value is stored first because sizeHint() reads it. place() is called outright, since
        // a step that rounds to the same height sends no resize event.
        m_value = v.toDouble();
        updateGeometry();
        setFixedHeight(sizeHint().height());
        place();
    });
    setFixedHeight(0);
}

void ExpandedSection::runExpandCheck()
{
    const auto direction = m_expand ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
    const bool atEnd = m_expand ? m_value >= 1.0 : m_value <= 0.0;
    if (atEnd)
        return;
    // Reverse from where the animation is, as a controller would.
    const int total = m_expandController->duration();
    const int now = static_cast<int>(std::round(m_value * total));
    m_expandController->stop();
    m_expandController->setDirection(direction);
    // Starting a stopped animation puts its clock at the end its direction begins from, so the
    // saved time is set afterwards.
    m_expandController->start();
    m_expandController->setCurrentTime(now);
}

void ExpandedSection::setExpand(bool expand)
{
    if (expand == m_expand)
        return;
    m_expand = expand;
    runExpandCheck();
}

QSize ExpandedSection::sizeHint() const
{
    const QSize child = m_child->sizeHint();
    return {child.width(), static_cast<int>(std::round(child.height() * m_value))};
}

QSize ExpandedSection::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void ExpandedSection::place()
{
    const int childHeight = m_child->sizeHint().height();
    // A child 100 high at m_value 0.3 has 30 visible and sits at y -70, its upper part clipped.
    m_child->setGeometry(0, height() - childHeight, width(), childHeight);
}

void ExpandedSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

} // namespace tovra
