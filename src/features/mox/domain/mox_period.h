#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

namespace tovra::mox {

class MoxConfig;

/// The contest's period as the countdowns see it.
enum class MoxPeriod : quint8 { before, ongoing, after };

/// "MoxPeriod." followed by the value's name.
[[nodiscard]] QString moxPeriodText(MoxPeriod period);

/// What a countdown shows: the period and the time left in it.
struct MoxCountdownState
{
    MoxPeriod period = MoxPeriod::after;
    std::chrono::milliseconds remaining{0};

    bool operator==(const MoxCountdownState &) const = default;
};

/// One tick of a countdown at `now`: after the end, the after period with nothing left; while
/// the contest runs, the time to the end; before the start, the time to it. Exactly at the start
/// the previous state stays.
[[nodiscard]] MoxCountdownState moxCountdownTick(const MoxConfig &config, const QDateTime &now,
                                                 MoxCountdownState previous);

/// The remaining time split as the countdowns show it: whole days, hours of the day, minutes
/// and seconds.
struct MoxCountdownParts
{
    qint64 days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
[[nodiscard]] MoxCountdownParts moxCountdownParts(std::chrono::milliseconds remaining);
/// At least two digits: 7 → "07", 120 → "120".
[[nodiscard]] QString moxTwoDigits(qint64 value);
/// "days:hours:minutes:seconds", each of two digits at least: "07:03:05:09".
[[nodiscard]] QString moxCountdownText(std::chrono::milliseconds remaining);

} // namespace tovra::mox
