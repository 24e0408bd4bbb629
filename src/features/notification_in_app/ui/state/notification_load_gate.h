#pragma once

#include <coroutine>
#include <deque>

namespace tovra::notification_in_app {

/// Lets at most `capacity` coroutines through at a time; the others wait and go through in the
/// order they arrived. A coroutine let through calls `leave()` when it is done. `cancel()` wakes
/// every waiter with `false`, so that none is left suspended forever.
class NotificationLoadGate
{
public:
    explicit NotificationLoadGate(int capacity) : m_capacity(capacity) {}
    NotificationLoadGate(const NotificationLoadGate &) = delete;
    NotificationLoadGate &operator=(const NotificationLoadGate &) = delete;
    ~NotificationLoadGate() { cancel(); }

    class Entry
    {
    public:
        explicit Entry(NotificationLoadGate &gate) : m_gate(gate) {}
        [[nodiscard]] bool await_ready()
        {
            if (m_gate.m_cancelled || m_gate.m_inside >= m_gate.m_capacity)
                return m_gate.m_cancelled;
            ++m_gate.m_inside;
            m_admitted = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            m_gate.m_waiters.push_back({waiter, this});
        }
        /// Whether the coroutine was let through (false after `cancel()`).
        [[nodiscard]] bool await_resume() const { return m_admitted; }

    private:
        friend class NotificationLoadGate;
        NotificationLoadGate &m_gate;
        bool m_admitted = false;
    };

    /// `co_await gate.enter()`: true when let through.
    [[nodiscard]] Entry enter() { return Entry(*this); }

    void leave()
    {
        if (m_waiters.empty() || m_cancelled) {
            --m_inside;
            return;
        }
        // The place passes straight to the longest waiter.
        const Waiter next = m_waiters.front();
        m_waiters.pop_front();
        next.entry->m_admitted = true;
        next.handle.resume();
    }

    void cancel()
    {
        m_cancelled = true;
        while (!m_waiters.empty()) {
            const Waiter next = m_waiters.front();
            m_waiters.pop_front();
            next.handle.resume();
        }
    }

    [[nodiscard]] int inside() const { return m_inside; }
    [[nodiscard]] int waiting() const { return int(m_waiters.size()); }

private:
    struct Waiter
    {
        std::coroutine_handle<> handle;
        Entry *entry;
    };

    int m_capacity;
    int m_inside = 0;
    bool m_cancelled = false;
    std::deque<Waiter> m_waiters;
};

} // namespace tovra::notification_in_app
