#include "widgets/animation/painted_loop.h"

#include <QVariantAnimation>

namespace tovra {

PaintedLoop::PaintedLoop(int loopMs, double restingProgress, QWidget *parent)
    : QWidget(parent), m_progress(restingProgress), m_loop(new QVariantAnimation(this))
{
    m_loop->setStartValue(0.0);
    m_loop->setEndValue(1.0);
    m_loop->setDuration(loopMs);
    m_loop->setLoopCount(-1);
    connect(m_loop, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toDouble()); });
}

void PaintedLoop::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void PaintedLoop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_loop->start();
}

void PaintedLoop::hideEvent(QHideEvent *event)
{
    m_loop->stop();
    QWidget::hideEvent(event);
}

} // namespace tovra
