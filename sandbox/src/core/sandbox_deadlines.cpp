/*
 * Runs many time-outs off one single-shot timer. Arming writes a deadline into a slot and restarts
 * the timer only if that deadline comes before the one it waits for. When the timer fires, the
 * sweep runs the callbacks that are due and then waits for the earliest deadline left. A handle is
 * an index into the slots, valid from add until remove.
 */
#include "sandbox_deadlines.h"

#include "sandbox_durations.h"

#include <algorithm>
#include <utility>

namespace tovra::sandbox {

SandboxDeadlines::SandboxDeadlines()
{
    m_clock.start();
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { sweep(); });
}

SandboxDeadlines::Handle SandboxDeadlines::add(std::function<void()> onExpired)
{
    Handle handle = m_slots.size();
    if (m_free.empty()) {
        m_slots.emplace_back();
    } else {
        handle = m_free.back();
        m_free.pop_back();
    }
    Slot &slot = m_slots[handle];
    slot.onExpired = std::move(onExpired);
    slot.deadline = -1;
    slot.used = true;
    ++slot.generation;
    return handle;
}

// Call it once per handle: a second call would list the slot as free twice and hand it to two
// owners.
void SandboxDeadlines::remove(Handle handle)
{
    Slot &slot = m_slots[handle];
    slot.onExpired = nullptr;
    slot.deadline = -1;
    slot.used = false;
    m_free.push_back(handle);
}

void SandboxDeadlines::arm(Handle handle, int ms)
{
    // With the clock at 1000, 500 ms gives 1500; a timer already waiting for 1200 is left alone.
    const qint64 deadline = m_clock.elapsed() + std::max(0, ms);
    m_slots[handle].deadline = deadline;
    // A later deadline than the one waited for is found by that sweep.
    if (m_timerAt < 0 || deadline < m_timerAt)
        armTimer(deadline);
}

void SandboxDeadlines::disarm(Handle handle)
{
    m_slots[handle].deadline = -1;
}

bool SandboxDeadlines::isArmed(Handle handle) const
{
    return m_slots[handle].deadline >= 0;
}

void SandboxDeadlines::armTimer(qint64 deadline)
{
    m_timerAt = deadline;
    m_timer.start(timerIntervalMs(deadline - m_clock.elapsed()));
}

void SandboxDeadlines::sweep()
{
    // Cleared before the callbacks run: a stale, past value would look earlier than every new
    // deadline, and arm would not start the timer.
    m_timerAt = -1;
    const qint64 now = m_clock.elapsed();
    std::vector<std::pair<Handle, quint64>> expired;
    for (Handle handle = 0; handle < m_slots.size(); ++handle) {
        Slot &slot = m_slots[handle];
        if (slot.used && slot.deadline >= 0 && slot.deadline <= now) {
            slot.deadline = -1;
            expired.emplace_back(handle, slot.generation);
        }
    }
    // A call may arm, disarm or remove any deadline, its own included.
    for (const auto &[handle, generation] : expired) {
        const Slot &slot = m_slots[handle];
        if (slot.used && slot.generation == generation && slot.onExpired) {
            // Called through a copy, since the callback may remove its own slot, or add one and so
            // move the whole vector.
            const std::function<void()> call = slot.onExpired;
            call();
        }
    }
    qint64 next = -1;
    for (const Slot &slot : m_slots) {
        if (slot.used && slot.deadline >= 0 && (next < 0 || slot.deadline < next))
            next = slot.deadline;
    }
    if (next >= 0 && (m_timerAt < 0 || next < m_timerAt))
        armTimer(next);
}

} // namespace tovra::sandbox
