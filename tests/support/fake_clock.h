#pragma once

#include "core/clock.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QTimer>

#include <map>

namespace tovra::test {

/// Completes once the clock in use has moved `ms` on: real time with the system clock, an
/// `advance` past it with a FakeClock (then events must be processed for it to resume).
inline QCoro::Task<> clockDelay(int ms)
{
    QTimer resume;
    resume.setSingleShot(true);
    const TimerHandle due =
        clock().singleShot(std::chrono::milliseconds(ms), [&resume] { resume.start(0); });
    co_await qCoro(&resume, &QTimer::timeout);
}

/// A clock that only moves when told; installs itself for its lifetime.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000);
    ~FakeClock() override;

    qint64 nowMs() const override { return m_now; }
    TimerHandle singleShot(std::chrono::milliseconds delay,
                           std::function<void()> callback) override;
    TimerHandle periodic(std::chrono::milliseconds interval,
                         std::function<void()> callback) override;

    /// Moves time forward, firing due timers in time order.
    void advance(std::chrono::milliseconds by);
    /// Moves time forward a `step` at a time and lets events run after each, as passing time
    /// would: what a timer resumes may start the next timer before that one is due.
    void advanceInSteps(std::chrono::milliseconds by,
                        std::chrono::milliseconds step = std::chrono::milliseconds(10));
    void setNow(qint64 ms) { m_now = ms; }
    [[nodiscard]] std::size_t pendingTimers() const;

private:
    struct Timer
    {
        std::weak_ptr<TimerHandle::State> state;
        std::function<void()> callback;
        qint64 interval = 0; // 0 for single-shot
    };

    TimerHandle add(qint64 due, qint64 interval, std::function<void()> callback);

    qint64 m_now;
    std::multimap<qint64, Timer> m_timers;
};

} // namespace tovra::test
