/*
 * Builds date text from a list of tokens, each translated on its own and joined without
 * separators. A token that matches no known code is copied as it is, which is how punctuation and
 * spaces reach the result. Entry times are first turned into local date-times and then take the
 * same path.
 */
#include "candle_chart/utils/date_format_util.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <cstdlib>

namespace tovra::candle_chart {

namespace {

const std::array<const char *, 12> kMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
const std::array<const char *, 12> kShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<const char *, 7> kDayNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                            "Friday", "Saturday", "Sunday"};
const std::array<const char *, 7> kShortDayNames{"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"};

// Pads with zeros on the left but never cuts: a value longer than `width` keeps all its digits.
QString padded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Counts blocks of seven days from 1 January, whatever weekday that is, so these are not ISO
// weeks. 1 January is 0 days in and gives week 1; 8 January is 7 days in and gives (7 + 7) / 7 =
// 2.
int weekOfYear(const QDateTime &time)
{
    const QDateTime newYear(QDate(time.date().year(), 1, 1), QTime(0, 0), time.timeSpec());
    const auto days = newYear.msecsTo(time) / (24LL * 3600 * 1000);
    return int((days + 7) / 7);
}

QString zoneOffsetText(const QDateTime &time)
{
    const int offset = time.offsetFromUtc();
    // A local time with an offset below one minute is written like UTC, since the text has no
    // field for seconds.
    if (time.timeSpec() == Qt::UTC || std::abs(offset) < 60)
        return QStringLiteral("Z");
    // The sign is handled apart, so hours and minutes come from the absolute value: 19800 seconds
    // are 330 minutes and give "+0530", while -12600 gives "-0330".
    const int minutes = std::abs(offset) / 60;
    return (offset >= 0 ? QStringLiteral("+") : QStringLiteral("-")) %
           padded((minutes / 60) % 24, 2) % padded(minutes % 60, 2);
}

// Midnight and noon both leave remainder 0 and are shown as 12; hour 13 gives 1.
int hour12(const QDateTime &time)
{
    const int hour = time.time().hour() % 12;
    return hour == 0 ? 12 : hour;
}

// Matching is exact and case-sensitive: "mm" is the month number, "MM" the month name and "nn" the
// minutes. A token must hold a single code, because "yyyy-mm" as one token would match nothing and
// be copied literally.
QString tokenText(const QDateTime &time, const QString &token)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    if (token == u"yyyy")
        return padded(date.year(), 4);
    if (token == u"yy")
        return padded(((date.year() % 100) + 100) % 100, 2);
    if (token == u"mm")
        return padded(date.month(), 2);
    if (token == u"m")
        return QString::number(date.month());
    if (token == u"MM")
        return QString::fromLatin1(kMonthNames[date.month() - 1]);
    if (token == u"M")
        return QString::fromLatin1(kShortMonthNames[date.month() - 1]);
    if (token == u"dd")
        return padded(date.day(), 2);
    if (token == u"d")
        return QString::number(date.day());
    if (token == u"w")
        return QString::number((date.day() + 7) / 7);
    if (token == u"W")
        return QString::number(weekOfYear(time));
    if (token == u"WW")
        return padded(weekOfYear(time), 2);
    if (token == u"DD")
        return QString::fromLatin1(kDayNames[date.dayOfWeek() - 1]);
    if (token == u"D")
        return QString::fromLatin1(kShortDayNames[date.dayOfWeek() - 1]);
    if (token == u"HH")
        return padded(clock.hour(), 2);
    if (token == u"H")
        return QString::number(clock.hour());
    if (token == u"hh")
        return padded(hour12(time), 2);
    if (token == u"h")
        return QString::number(hour12(time));
    if (token == u"am")
        return clock.hour() > 11 ? QStringLiteral("PM") : QStringLiteral("AM");
    if (token == u"nn")
        return padded(clock.minute(), 2);
    if (token == u"n")
        return QString::number(clock.minute());
    if (token == u"ss")
        return padded(clock.second(), 2);
    if (token == u"s" || token == u"S")
        return QString::number(clock.second());
    if (token == u"SSS")
        return padded(clock.msec(), 3);
    // Times carry milliseconds only, so the microsecond part is always 0.
    if (token == u"uuu")
        return padded(0, 2);
    if (token == u"u")
        return QString::number(0);
    if (token == u"z")
        return zoneOffsetText(time);
    if (token == u"Z")
        return time.timeSpec() == Qt::UTC ? QStringLiteral("UTC") : time.timeZoneAbbreviation();
    return token;
}

} // namespace

QString dateFormat(const QDateTime &time, const QStringList &tokens)
{
    QString text;
    for (const QString &token : tokens)
        text += tokenText(time, token);
    return text;
}

QString formatEntryTime(qint64 millis, const QStringList &tokens)
{
    // `fromMSecsSinceEpoch` without a time zone yields local time, so the same entry can read
    // differently on devices in different zones.
    return dateFormat(QDateTime::fromMSecsSinceEpoch(millis), tokens);
}

} // namespace tovra::candle_chart
