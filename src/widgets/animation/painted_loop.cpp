#include "widgets/animation/painted_loop.h"

#include "widgets/animation/motion_curves.h"

#include <QTimer>

namespace tovra {

PaintedLoop::PaintedLoop(int loopMs, double restingProgress, QWidget *parent)
    : QWidget(parent), m_loopMs(loopMs), m_progress(restingProgress), m_frames(new QTimer(this))
{
    m_frames->setInterval(1000 / kPacedFramesPerSecond);
    m_frames->setTimerType(Qt::PreciseTimer);
    connect(m_frames, &QTimer::timeout, this,
            [this] { setProgress(double(m_clock.elapsed() % m_loopMs) / m_loopMs); });
}

void PaintedLoop::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void PaintedLoop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_clock.start();
    setProgress(0);
    m_frames->start();
}

void PaintedLoop::hideEvent(QHideEvent *event)
{
    m_frames->stop();
    QWidget::hideEvent(event);
}

} // namespace tovra
