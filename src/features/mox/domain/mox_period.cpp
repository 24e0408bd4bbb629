/*
 * Turns the contest's configured start and end into a countdown state, and the time left in that
 * state into text. A tick picks the period and measures the milliseconds to its next boundary; the
 * text then comes from splitting those into parts and padding each one.
 */
#include "features/mox/domain/mox_period.h"

#include "features/mox/domain/mox_config.h"

namespace tovra::mox {

QString moxPeriodText(MoxPeriod period)
{
    switch (period) {
    case MoxPeriod::before:
        return QStringLiteral("MoxPeriod.before");
    case MoxPeriod::ongoing:
        return QStringLiteral("MoxPeriod.ongoing");
    case MoxPeriod::after:
        break;
    }
    return QStringLiteral("MoxPeriod.after");
}

MoxCountdownState moxCountdownTick(const MoxConfig &config, const QDateTime &now,
                                   MoxCountdownState previous)
{
    using std::chrono::milliseconds;
    if (config.afterEventAt(now))
        return {MoxPeriod::after, milliseconds(0)};
    if (config.inEventAt(now))
        return {MoxPeriod::ongoing, milliseconds(now.msecsTo(config.endTime()))};
    if (config.beforeEventAt(now))
        return {MoxPeriod::before, milliseconds(now.msecsTo(config.startTime()))};
    return previous;
}

MoxCountdownParts moxCountdownParts(std::chrono::milliseconds remaining)
{
    // The division drops part-seconds and the clamp stops a negative remainder: 1,999 ms counts as
    // 1 second, -5,000 ms as 0.
    const qint64 totalSeconds = std::max<qint64>(0, remaining.count() / 1000);
    // Days are not wrapped, the smaller units are: 90,061 seconds is 25 hours in all, shown as 1
    // day, 1 hour, 1 minute and 1 second.
    return {.days = totalSeconds / 86'400,
            .hours = int(totalSeconds / 3600 % 24),
            .minutes = int(totalSeconds / 60 % 60),
            .seconds = int(totalSeconds % 60)};
}

QString moxTwoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString moxCountdownText(std::chrono::milliseconds remaining)
{
    const MoxCountdownParts parts = moxCountdownParts(remaining);
    return moxTwoDigits(parts.days) + QLatin1Char(':') + moxTwoDigits(parts.hours) +
           QLatin1Char(':') + moxTwoDigits(parts.minutes) + QLatin1Char(':') +
           moxTwoDigits(parts.seconds);
}

} // namespace tovra::mox
