/*
 * Parses date texts leniently into QDateTime. tryParseDate splits the text with one regular
 * expression, rebuilds the day by calendar arithmetic and adds the time of day in milliseconds.
 * parseUtc wraps it with a fallback date and returns local time.
 */
#include "shared/datetime/time_helper.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace tovra::time_helper {

QDateTime defaultDateTime()
{
    return QDateTime(QDate(2021, 7, 15), QTime(0, 0), Qt::LocalTime);
}

std::optional<QDateTime> tryParseDate(const QString &text)
{
    // Groups 1 to 3 are the date, 4 to 7 the time with its fraction, 8 the whole zone part, and 9
    // to 11 the zone's sign, hours and minutes.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A group that did not take part captures an empty text, which converts to 0, so missing time
    // parts count as zero.
    auto number = [&match](int group) { return match.captured(group).toLongLong(); };
    const int year = int(number(1));
    const qint64 month = number(2);
    const qint64 day = number(3);
    const qint64 hour = number(4);
    const qint64 minute = number(5);
    const qint64 second = number(6);
    // Brings the fraction to exactly three digits: "5" becomes "500" and "123456" becomes "123".
    // An absent fraction stays empty and gives 0.
    QString fraction = match.captured(7).left(3);
    while (!fraction.isEmpty() && fraction.size() < 3)
        fraction += QLatin1Char('0');
    const qint64 millis = fraction.toLongLong();

    // Rolls over like a calendar would: month 13 is January of the next year, day 0 the last of
    // the previous month, and so on.
    const QDate date = QDate(year, 1, 1).addMonths(int(month - 1)).addDays(day - 1);
    if (!date.isValid())
        return std::nullopt;
    const qint64 timeMs = ((hour * 60 + minute) * 60 + second) * 1000 + millis;

    if (match.capturedLength(8) == 0) {
        QDateTime local(date, QTime(0, 0), Qt::LocalTime);
        return local.addMSecs(timeMs);
    }
    // Stays 0 for "Z", where the sign group is empty.
    qint64 zoneMs = 0;
    if (match.capturedLength(9) > 0) {
        zoneMs = (number(10) * 60 + number(11)) * 60000;
        if (match.captured(9) == QLatin1String("-"))
            zoneMs = -zoneMs;
    }
    QDateTime utc(date, QTime(0, 0), Qt::UTC);
    // Subtracting the zone gives UTC: 10:00 at +07:00 is 36000000 - 25200000 = 10800000 ms, or
    // 03:00.
    return utc.addMSecs(timeMs - zoneMs);
}

QDateTime parseUtc(const QString &text)
{
    return tryParseDate(text).value_or(defaultDateTime()).toLocalTime();
}

} // namespace tovra::time_helper
