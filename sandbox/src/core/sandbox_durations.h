#pragma once

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace tovra::sandbox {

inline constexpr qint64 kDayMs = 86'400'000;

/// A wait as a timer takes it: an event-loop timer holds an int of milliseconds, and one past
/// it (24.8 days) or below zero would never fire. A longer wait re-checks when it fires.
[[nodiscard]] inline int timerIntervalMs(qint64 ms)
{
    return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

} // namespace tovra::sandbox
