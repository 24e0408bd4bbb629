/*
 * Derives progress from the frame clock's time rather than from counted ticks: start() registers
 * with the clock, whose step() calls go on until stop(), or the end of a run, unregisters.
 */
#include "widgets/animation/paced_animation.h"

#include <cmath>

namespace tovra {

PacedAnimation::PacedAnimation(int framesPerSecond, QObject *parent)
    : QObject(parent), m_framesPerSecond(std::max(1, framesPerSecond))
{}

PacedAnimation::~PacedAnimation()
{
    stop();
}

void PacedAnimation::start(double from)
{
    FrameClock &clock = FrameClock::shared();
    from = std::clamp(from, 0.0, 1.0);
    const qint64 now = clock.now();
    // Backdated by the part already run: from 0.25 of 1000 ms sets the start 250 ms ago.
    m_startedMs = now - qint64(std::llround(from * m_durationMs));
    m_lastSlot = now * m_framesPerSecond / 1000;
    m_progress = from;
    m_running = true;
    clock.add(this);
}

void PacedAnimation::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (FrameClock *clock = FrameClock::existing())
        clock->remove(this);
}

void PacedAnimation::step(qint64 nowMs)
{
    const double elapsed = double(nowMs - m_startedMs) / m_durationMs;
    if (!m_looping && elapsed >= 1) {
        m_progress = 1;
        // Before the signals, so that a slot may call start() again without being stopped
        // afterwards.
        stop();
        Q_EMIT frame();
        Q_EMIT finished();
        return;
    }
    // At 30 a second, 1000 and 1033 ms share slot 30; 1034 ms opens slot 31.
    const qint64 slot = nowMs * m_framesPerSecond / 1000;
    if (slot == m_lastSlot)
        return;
    m_lastSlot = slot;
    m_progress = m_looping ? std::fmod(elapsed, 1.0) : elapsed;
    Q_EMIT frame();
}

} // namespace tovra
