#pragma once

#include "core/clock.h"

namespace tovra::test {

/// The system clock's timers with its time `offsetMs` off, as on a machine whose clock is set
/// wrong. Installs itself for its lifetime.
class ShiftedClock final : public Clock
{
public:
    explicit ShiftedClock(qint64 offsetMs) : m_system(clock()), m_offset(offsetMs)
    {
        setClock(this);
    }
    ~ShiftedClock() override { setClock(nullptr); }
    ShiftedClock(const ShiftedClock &) = delete;
    ShiftedClock &operator=(const ShiftedClock &) = delete;

    qint64 nowMs() const override { return m_system.nowMs() + m_offset; }
    TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override
    {
        return m_system.singleShot(delay, std::move(callback));
    }
    TimerHandle periodic(std::chrono::milliseconds interval,
                         std::function<void()> callback) override
    {
        return m_system.periodic(interval, std::move(callback));
    }

private:
    Clock &m_system;
    qint64 m_offset;
};

} // namespace tovra::test
