/*
 * Ties a looping PacedAnimation to visibility: each show restarts it from m_shownFrom, each frame
 * is copied into m_progress and repainted, and hiding stops it.
 */
#include "widgets/animation/painted_loop.h"

#include "widgets/animation/paced_animation.h"

namespace tovra {

PaintedLoop::PaintedLoop(int loopMs, double restingProgress, QWidget *parent, int framesPerSecond)
    : QWidget(parent)
    , m_progress(restingProgress)
    , m_frames(new PacedAnimation(framesPerSecond, this))
{
    m_frames->setDuration(loopMs);
    m_frames->setLooping(true);
    connect(m_frames, &PacedAnimation::frame, this, [this] { setProgress(m_frames->progress()); });
}

void PaintedLoop::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void PaintedLoop::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set by hand because start() emits no frame: without it the old progress would show until the
    // first step.
    setProgress(m_shownFrom);
    m_frames->start(m_shownFrom);
}

void PaintedLoop::hideEvent(QHideEvent *event)
{
    m_frames->stop();
    QWidget::hideEvent(event);
}

} // namespace tovra
