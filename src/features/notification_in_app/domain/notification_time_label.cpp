/*
 * Turns a notification's creation time into a relative label while it is less than a day old, and
 * into a date after that.
 */
#include "features/notification_in_app/domain/notification_time_label.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "shared/datetime/datetime_helper.h"

#include <QDateTime>

namespace tovra::notification_in_app {

QString getFormattedTimeString(const QDateTime &time)
{
    // An invalid time also counts as 0 seconds, because secsTo returns 0 for it.
    const qint64 seconds = std::max<qint64>(0, time.secsTo(clock().now()));
    if (seconds < 60)
        return i18n(QStringLiteral("notification_time_seconds"));
    // Whole-number division drops the rest: 3599 seconds gives 59 minutes, 7199 seconds gives 1
    // hour.
    if (seconds < 3600)
        return i18n(QStringLiteral("notification_time_minutes"),
                    {{QStringLiteral("count"), QString::number(seconds / 60)}});
    if (seconds < 86400)
        return i18n(QStringLiteral("notification_time_hours"),
                    {{QStringLiteral("count"), QString::number(seconds / 3600)}});
    // Older ones read the day and hour in Vietnam, wherever the computer is.
    return time.toTimeZone(datetime_helper::locationVN())
        .toString(QStringLiteral("dd/MM/yyyy H:mm"));
}

} // namespace tovra::notification_in_app
