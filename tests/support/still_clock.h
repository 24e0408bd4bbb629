#pragma once

#include "core/clock.h"

#include <QDateTime>

namespace tovra::test {

/// The system clock's timers with the time held where it was when installed, so that a test
/// and the code under it see the same day even across midnight. Installs itself for its
/// lifetime.
class StillClock final : public Clock
{
public:
    StillClock() : m_system(clock()), m_now(m_system.nowMs()) { setClock(this); }
    ~StillClock() override { setClock(nullptr); }
    StillClock(const StillClock &) = delete;
    StillClock &operator=(const StillClock &) = delete;

    qint64 nowMs() const override { return m_now; }
    TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override
    {
        return m_system.singleShot(delay, std::move(callback));
    }
    TimerHandle periodic(std::chrono::milliseconds interval,
                         std::function<void()> callback) override
    {
        return m_system.periodic(interval, std::move(callback));
    }

    [[nodiscard]] QDate today() const { return now().toLocalTime().date(); }

private:
    Clock &m_system;
    qint64 m_now;
};

} // namespace tovra::test
