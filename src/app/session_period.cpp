/*
 * Compares two moments by their calendar date in Vietnam, whatever time zone each carries.
 */
#include "app/session_period.h"

#include "core/clock.h"
#include "shared/datetime/datetime_helper.h"

#include <QDateTime>

namespace tovra {

bool isSessionPeriodEnded(const QDateTime &lastActive, const QDateTime &vietnamNow)
{
    const QTimeZone vietnam = datetime_helper::locationVN();
    // Last activity at 16:30 UTC and now at 17:30 UTC read 23:30 and 00:30 in Vietnam: one hour
    // apart, yet the period has ended.
    return lastActive.toTimeZone(vietnam).date() != vietnamNow.toTimeZone(vietnam).date();
}

QDateTime sessionClockNow()
{
    return QDateTime::fromMSecsSinceEpoch(clock().nowMs(), datetime_helper::locationVN());
}

} // namespace tovra
