/*
 * Converts, parses and formats dates, mostly in Vietnam's time zone. The market helpers build on
 * getVNTimeNow, which corrects the device clock by the configured offset, whereas
 * formatDateDifferenceNow and todayOnlyYearMonthDayUtc read the device clock uncorrected.
 */
#include "shared/datetime/datetime_helper.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "shared/config/config.h"
#include "shared/datetime/time_helper.h"

#include <QLocale>

#include <cstdlib>
#include <stdexcept>

namespace tovra::datetime_helper {

QTimeZone locationVN()
{
    static const QTimeZone zone = [] {
        QTimeZone named(QByteArrayLiteral("Asia/Ho_Chi_Minh"));
        // The fixed offset of 25200 seconds replaces a zone the system does not know, so callers
        // get a valid zone either way.
        return named.isValid() ? named : QTimeZone(7 * 3600);
    }();
    return zone;
}

QDateTime getVNTimeNow()
{
    return QDateTime::fromMSecsSinceEpoch(clock().nowMs() + Config::timeOffset(), locationVN());
}

bool isTradingTime()
{
    const QTime now = getVNTimeNow().time();
    const int hour = now.hour();
    // Hours 9 to 13 count in full. In hour 14 only the minute is compared, so 14:30:59 is still
    // inside and 14:31:00 is outside.
    if (hour >= 9 && hour <= 13)
        return true;
    return hour == 14 && now.minute() <= 30;
}

// The session keeps Vietnam's hours wherever the computer is.
QDateTime get9AMTimeVN()
{
    return QDateTime(getVNTimeNow().date(), QTime(9, 0), locationVN());
}

QDateTime get15PMTimeVN()
{
    return QDateTime(getVNTimeNow().date(), QTime(15, 0), locationVN());
}

QDateTime fromTimeStamp(qint64 seconds)
{
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, locationVN());
}

QDateTime parseDateTime(const QString &text, const std::optional<QString> &pattern)
{
    // Failure of either parse ends up as an invalid QDateTime, so the single check below covers
    // both.
    const QDateTime parsed = pattern ? QLocale::c().toDateTime(text, *pattern)
                                     : time_helper::tryParseDate(text).value_or(QDateTime());
    if (!parsed.isValid())
        throw std::invalid_argument("Invalid date format: " + text.toStdString());
    return parsed;
}

QString formatDateTime(const QDateTime &date, const QString &pattern)
{
    return QLocale::c().toString(date, pattern);
}

QString formatDateDifferenceNow(const QDateTime &time)
{
    const qint64 difference = clock().nowMs() - time.toMSecsSinceEpoch();
    // A time in the future, for instance from a server whose clock runs ahead, counts as 0 minutes
    // ago.
    const qint64 minutes = difference < 0 ? 0 : difference / 60000;
    if (minutes < 60)
        return i18n(QStringLiteral("format minute ago"),
                    {{QStringLiteral("minute"), QString::number(minutes)}});
    // At least 60 minutes have passed here. Division truncates, so 90 minutes (5400000 ms) shows
    // as 1 hour, and from 24 hours on the date is shown instead.
    const qint64 hours = difference / 3600000;
    if (hours >= 1 && hours <= 23)
        return i18n(QStringLiteral("format hour ago"),
                    {{QStringLiteral("hour"), QString::number(hours)}});
    return QLocale(QStringLiteral("vi"))
        .toString(time.toLocalTime(), QStringLiteral("dd/MM/yyyy - HH:mm"));
}

int getDaysInMonth(const QDateTime &date)
{
    const QDate day = date.date();
    // Counting from the first of the next month lets long days roll over: 31 January in a common
    // year gives 1 February plus 30 days, which is 3 March, so the result is 31.
    const QDate firstOfNext = QDate(day.year(), day.month(), 1).addMonths(1);
    QDateTime later = date;
    later.setDate(firstOfNext.addDays(day.day() - 1));
    return int(std::llabs(date.msecsTo(later)) / 86400000);
}

QDateTime dateOnlyYearMonthDayUtc(const QDateTime &date)
{
    return QDateTime(date.date(), QTime(0, 0), Qt::UTC);
}

QDateTime todayOnlyYearMonthDayUtc()
{
    // The day is the device's local one, not Vietnam's; only the resulting midnight is labelled
    // UTC.
    return dateOnlyYearMonthDayUtc(clock().now().toLocalTime());
}

} // namespace tovra::datetime_helper
