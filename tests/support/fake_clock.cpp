/*
 * Simulates time for tests: timers wait in a multimap keyed by due time until advance reaches
 * them. Each firing first sets the current time to that timer's due time, then runs its callback
 * and one round of Qt events, so chained work sees the right moment. The constructor installs the
 * clock through setClock and the destructor clears it again.
 */
#include "support/fake_clock.h"

#include "support/run_task.h"

#include <QCoreApplication>

#include <algorithm>

namespace tovra::test {

void drainEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

FakeClock::FakeClock(qint64 startMs) : m_now(startMs)
{
    setClock(this);
}

FakeClock::~FakeClock()
{
    setClock(nullptr);
}

TimerHandle FakeClock::singleShot(std::chrono::milliseconds delay, std::function<void()> callback)
{
    return add(m_now + delay.count(), 0, std::move(callback));
}

TimerHandle FakeClock::periodic(std::chrono::milliseconds interval, std::function<void()> callback)
{
    return add(m_now + interval.count(), interval.count(), std::move(callback));
}

TimerHandle FakeClock::add(qint64 due, qint64 interval, std::function<void()> callback)
{
    auto state = std::make_shared<TimerHandle::State>();
    m_timers.emplace(due, Timer{state, std::move(callback), interval});
    return TimerHandle(state);
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    const qint64 target = m_now + by.count();
    while (!m_timers.empty() && m_timers.begin()->first <= target) {
        auto node = m_timers.extract(m_timers.begin());
        m_now = node.key();
        Timer timer = std::move(node.mapped());
        auto state = timer.state.lock();
        if (!state || !state->active)
            continue;
        // Requeued before the callback runs, counting from the due time: with a 30 ms interval,
        // advance(100) from a fresh start fires at 30, 60 and 90 and leaves 120 queued.
        if (timer.interval == 0)
            state->active = false;
        else
            m_timers.emplace(m_now + timer.interval, timer);
        timer.callback();
        drainEvents(1);
    }
    m_now = target;
}

void FakeClock::advanceInSteps(std::chrono::milliseconds by, std::chrono::milliseconds step)
{
    for (std::chrono::milliseconds moved{0}; moved < by; moved += step) {
        // The last step shrinks to what remains: 25 ms in steps of 10 moves 10, 10, 5.
        advance(std::min(step, by - moved));
        drainEvents();
    }
}

std::size_t FakeClock::pendingTimers() const
{
    std::size_t count = 0;
    // A cancelled timer keeps its map entry until due, so the map's size would overcount.
    for (const auto &[due, timer] : m_timers) {
        const auto state = timer.state.lock();
        if (state && state->active)
            ++count;
    }
    return count;
}

} // namespace tovra::test
