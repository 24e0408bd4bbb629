/*
 * Works out the dates and sort orders for the invitations filter. A reference time yields the
 * months on offer, and the months picked from them become ranges running from the start to the end
 * of each month. Date helpers copy their input and change the copy, which keeps its time zone.
 * Sort keys are turned into the field and direction to send.
 */
#include "features/ekyc/campaign/domain/invitation_rules.h"

#include "shared/datetime/datetime_helper.h"

#include <QStringList>

namespace tovra::ekyc {

namespace {

QDateTime invitationFirstOfMonth(int year, int month, const QDateTime &zoneOf)
{
    // Starts from a copy so that the zone carries over; a QDateTime built from date and time alone
    // would be in local time.
    QDateTime first = zoneOf;
    first.setDate(QDate(year, month, 1));
    first.setTime(QTime(0, 0));
    return first;
}

} // namespace

QList<QDateTime> offeredMonths(const QDateTime &reference)
{
    const QDateTime start = reference.addSecs(-kInvitationWindowSeconds);
    // Counts calendar months across a year change: for 15 January 2024 the window starts on 17
    // October 2023, giving 12 + 1 - 10 = 3.
    const int n = (reference.date().year() - start.date().year()) * 12 + reference.date().month() -
                  start.date().month();
    QList<QDateTime> months{start};
    // Steps from the first of the month, because addMonths shortens days that do not exist: 31
    // October plus one month would give 30 November.
    QDate next = QDate(start.date().year(), start.date().month(), 1).addMonths(1);
    const int between = n == 3 ? 2 : 1;
    for (int i = 0; i < between; ++i) {
        months.append(invitationFirstOfMonth(next.year(), next.month(), start));
        next = next.addMonths(1);
    }
    // The outer entries keep their own day and time, so 15 January 2024 gives 17 October, 1
    // November, 1 December and 15 January.
    months.append(reference);
    return months;
}

QDateTime getStartMonth(const QDateTime &date)
{
    return invitationFirstOfMonth(date.date().year(), date.date().month(), date);
}

QDateTime getEndOfMonth(const QDateTime &date)
{
    const QDateTime first = getStartMonth(date);
    QDateTime last = first;
    last.setDate(first.date().addDays(datetime_helper::getDaysInMonth(first) - 1));
    last.setTime(QTime(23, 59, 59, 59));
    return last;
}

QList<MonthRange> monthRanges(const QList<QDateTime> &activeMonths)
{
    QList<MonthRange> ranges;
    // Only year and month of an entry matter, so 1 May and 15 May give equal ranges; duplicates
    // are kept.
    for (const QDateTime &month : activeMonths)
        ranges.append({getStartMonth(month), getEndOfMonth(month)});
    return ranges;
}

QDateTime getEndDate(const QDateTime &now)
{
    QDateTime end = now;
    end.setTime(QTime(23, 59, 59));
    return end;
}

QString getDateTimeString(const QDateTime &date)
{
    // No conversion to UTC takes place: 09:30 at UTC+7 is written as 09:30 with the "Z".
    return date.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

bool generateOrder(const QString &sortKey, QString &orderBy, QString &order)
{
    // Writes both outputs and returns true, so a branch can do it all in one statement. It runs
    // only after a match, which leaves the outputs untouched for an unknown key.
    const auto set = [&](const char *by, const char *direction) {
        orderBy = QLatin1String(by);
        order = QLatin1String(direction);
        return true;
    };
    if (sortKey == QLatin1String("sorting.expiration"))
        return set("created_at", "asc");
    if (sortKey == QLatin1String("sorting.completed"))
        return set("user_step", "desc");
    if (sortKey == QLatin1String("sorting.incomplete"))
        return set("user_step", "asc");
    if (sortKey == QLatin1String("sorting.newest"))
        return set("created_at", "desc");
    if (sortKey == QLatin1String("sorting.oldest"))
        return set("created_at", "asc");
    return false;
}

const QStringList &invitationSortKeys()
{
    // A key added here also needs a branch in generateOrder, or choosing it changes nothing.
    static const QStringList keys{
        QStringLiteral("sorting.expiration"), QStringLiteral("sorting.completed"),
        QStringLiteral("sorting.incomplete"), QStringLiteral("sorting.newest"),
        QStringLiteral("sorting.oldest")};
    return keys;
}

} // namespace tovra::ekyc
