#pragma once

#include "core/clock.h"

#include <chrono>
#include <functional>

namespace tovra {

/// Runs only the last action of a burst, `delay` after the last call (timers from tovra::clock()).
class Debounce
{
public:
    explicit Debounce(std::chrono::milliseconds delay) : m_delay(delay) {}

    void run(std::function<void()> action);
    [[nodiscard]] bool isPending() const { return m_timer.isActive(); }

private:
    std::chrono::milliseconds m_delay;
    TimerHandle m_timer;
};

} // namespace tovra
