#pragma once

#include "core/clock.h"

#include <QString>

#include <functional>

namespace tovra {

/// Whole seconds counting down once a second on the application clock, as a code's validity
/// does. `onTick` runs after every step, and once more when zero is reached and it stops.
class SecondsCountdown
{
public:
    explicit SecondsCountdown(int seconds, std::function<void()> onTick);

    /// Counts down from `seconds` again.
    void restart(int seconds);
    void stop();

    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] int secondsLeft() const { return m_secondsLeft; }
    /// Minutes and seconds without leading zeros ("2:0", "1:5").
    [[nodiscard]] QString text() const;

private:
    std::function<void()> m_onTick;
    TimerHandle m_timer;
    bool m_running = false;
    int m_secondsLeft;
};

} // namespace tovra
