#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

class QDateTime;

namespace tovra {

/// A scheduled callback; cancelled when the handle is destroyed or reassigned.
class TimerHandle
{
public:
    struct State
    {
        bool active = true;
        std::function<void()> cancel;
    };

    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    TimerHandle(TimerHandle &&other) noexcept = default;
    TimerHandle &operator=(TimerHandle &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_state = std::move(other.m_state);
        }
        return *this;
    }
    TimerHandle(const TimerHandle &) = delete;
    TimerHandle &operator=(const TimerHandle &) = delete;
    ~TimerHandle() { cancel(); }

    void cancel()
    {
        if (m_state && m_state->active) {
            m_state->active = false;
            if (m_state->cancel)
                m_state->cancel();
        }
        m_state.reset();
    }
    /// True until a single-shot timer fired or the timer was cancelled.
    [[nodiscard]] bool isActive() const { return m_state && m_state->active; }

private:
    std::shared_ptr<State> m_state;
};

/// Time and timers for domain code; tests install a fake to move time by hand.
class Clock
{
public:
    virtual ~Clock() = default;

    /// Milliseconds since the Unix epoch, UTC.
    [[nodiscard]] virtual qint64 nowMs() const = 0;
    [[nodiscard]] QDateTime now() const;

    [[nodiscard]] virtual TimerHandle singleShot(std::chrono::milliseconds delay,
                                                 std::function<void()> callback) = 0;
    [[nodiscard]] virtual TimerHandle periodic(std::chrono::milliseconds interval,
                                               std::function<void()> callback) = 0;
};

/// The clock in use: the system clock unless a test installed another.
Clock &clock();
/// Installs `replacement` (not owned) as the clock; nullptr restores the system clock.
void setClock(Clock *replacement);

} // namespace tovra
