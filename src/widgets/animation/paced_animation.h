#pragma once

#include "core/frame_clock.h"

#include <QObject>

#include <algorithm>

namespace tovra {

/// A run of `progress()` from 0 to 1 over its duration (or again and again, looping), stepped by
/// the application's one frame clock (core/frame_clock.h) at its own rate.
class PacedAnimation final : public QObject, private FrameClock::Client
{
    Q_OBJECT

public:
    PacedAnimation(int framesPerSecond, QObject *parent = nullptr);
    ~PacedAnimation() override;

    void setDuration(int durationMs) { m_durationMs = std::max(1, durationMs); }
    [[nodiscard]] int duration() const { return m_durationMs; }
    void setLooping(bool looping) { m_looping = looping; }
    [[nodiscard]] int framesPerSecond() const override { return m_framesPerSecond; }

    /// Starts again from `from` (0 to 1), as if it had run that far already.
    void start(double from = 0);
    /// Stops where it is, without a last frame.
    void stop();
    [[nodiscard]] bool isRunning() const { return m_running; }
    /// Linear, 0 to 1; 1 after a run ended, 0 before the first.
    [[nodiscard]] double progress() const { return m_progress; }

Q_SIGNALS:
    /// A new frame: at the paced rate, and once at the end of a run with progress 1.
    void frame();
    /// A run ended (never for a loop).
    void finished();

private:
    void step(qint64 nowMs) override;

    int m_framesPerSecond;
    int m_durationMs = 1000;
    bool m_looping = false;
    bool m_running = false;
    double m_progress = 0;
    qint64 m_startedMs = 0;
    qint64 m_lastSlot = -1;
};

} // namespace tovra
