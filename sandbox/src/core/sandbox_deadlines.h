#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

namespace tovra::sandbox {

/// The time-outs of every connection of a server on one timer. A kept-alive connection moves its
/// deadline on each request; with a timer per connection that would register and unregister an
/// event-loop timer per request, here it writes one number. The timer waits for the earliest
/// deadline; its sweep calls each connection whose deadline has passed.
class SandboxDeadlines
{
public:
    using Handle = std::size_t;

    SandboxDeadlines();
    SandboxDeadlines(const SandboxDeadlines &) = delete;
    SandboxDeadlines &operator=(const SandboxDeadlines &) = delete;

    /// A deadline, not armed; `onExpired` runs on the sweep after an armed deadline passed.
    [[nodiscard]] Handle add(std::function<void()> onExpired);
    void remove(Handle handle);
    /// The deadline is `ms` from now (replacing an earlier one); it fires once.
    void arm(Handle handle, int ms);
    void disarm(Handle handle);
    [[nodiscard]] bool isArmed(Handle handle) const;

private:
    struct Slot
    {
        std::function<void()> onExpired;
        /// Milliseconds on `m_clock`; negative when not armed.
        qint64 deadline = -1;
        /// Counts the slot's uses, so that a sweep never calls a newer owner of a reused slot.
        quint64 generation = 0;
        bool used = false;
    };

    void sweep();
    void armTimer(qint64 deadline);

    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_timerAt = -1;
    std::vector<Slot> m_slots;
    std::vector<Handle> m_free;
};

} // namespace tovra::sandbox
