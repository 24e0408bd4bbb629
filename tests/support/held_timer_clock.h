#pragma once

#include "core/clock.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tovra::test {

/// The system clock, except that single-shot timers of one length, set while it holds, wait
/// until the test runs them out: a long wait or a delayed step happens when the test says,
/// without the real time going by. Installs itself for its lifetime.
class HeldTimerClock final : public Clock
{
public:
    explicit HeldTimerClock(std::chrono::milliseconds held, bool holding = true)
        : m_system(clock()), m_held(held), m_holding(holding)
    {
        setClock(this);
    }
    ~HeldTimerClock() override { setClock(nullptr); }
    HeldTimerClock(const HeldTimerClock &) = delete;
    HeldTimerClock &operator=(const HeldTimerClock &) = delete;

    qint64 nowMs() const override { return m_system.nowMs(); }
    TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override
    {
        if (!m_holding || delay != m_held)
            return m_system.singleShot(delay, std::move(callback));
        auto state = std::make_shared<TimerHandle::State>();
        m_timers.push_back({state, std::move(callback)});
        return TimerHandle(state);
    }
    TimerHandle periodic(std::chrono::milliseconds interval,
                         std::function<void()> callback) override
    {
        return m_system.periodic(interval, std::move(callback));
    }

    void setHolding(bool holding) { m_holding = holding; }
    [[nodiscard]] bool holdsATimer() const
    {
        return std::any_of(m_timers.begin(), m_timers.end(), [](const Held &held) {
            const auto state = held.state.lock();
            return state && state->active;
        });
    }
    /// Fires the held timers that are still set, in the order they were set.
    void runOut()
    {
        auto timers = std::move(m_timers);
        m_timers.clear();
        for (Held &timer : timers) {
            if (const auto state = timer.state.lock(); state && state->active) {
                state->active = false;
                timer.callback();
            }
        }
    }

private:
    struct Held
    {
        std::weak_ptr<TimerHandle::State> state;
        std::function<void()> callback;
    };

    Clock &m_system;
    std::chrono::milliseconds m_held;
    bool m_holding;
    std::vector<Held> m_timers;
};

} // namespace tovra::test
