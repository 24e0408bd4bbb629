#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace tovra::ekyc {

/// One chosen month of the invitations filter.
struct MonthRange
{
    QDateTime from;
    QDateTime to;
    bool operator==(const MonthRange &) const = default;
};

/// 90 days, the window of the invitations lists.
inline constexpr qint64 kInvitationWindowSeconds = 7'776'000;
/// A friend is reminded at most this often from this device.
inline constexpr qint64 kMaxReminders = 2;

/// The months the filter offers for `reference`: the window's start, the first day of each
/// month after it, and `reference` itself (three or four entries).
[[nodiscard]] QList<QDateTime> offeredMonths(const QDateTime &reference);
/// The first day of the month of `date` at 00:00:00.000, in its zone.
[[nodiscard]] QDateTime getStartMonth(const QDateTime &date);
/// The last day of the month of `date` at 23:59:59 and 59 milliseconds, in its zone.
[[nodiscard]] QDateTime getEndOfMonth(const QDateTime &date);
/// One range per chosen month, in the order chosen.
[[nodiscard]] QList<MonthRange> monthRanges(const QList<QDateTime> &activeMonths);

/// Today at 23:59:59 in the zone of `now`.
[[nodiscard]] QDateTime getEndDate(const QDateTime &now);
/// The local date and time in ISO-8601 with milliseconds, followed by "Z" (the backend reads
/// it as a local time).
[[nodiscard]] QString getDateTimeString(const QDateTime &date);

/// What a sort key sends: "order_by" and "order"; false for a key of no order (the previous
/// order stays).
[[nodiscard]] bool generateOrder(const QString &sortKey, QString &orderBy, QString &order);
/// The five sort keys in the order the sheet shows them.
[[nodiscard]] const QStringList &invitationSortKeys();

/// The reminder count a card shows: at most two.
[[nodiscard]] inline qint64 shownRemindCount(qint64 count)
{
    return count < kMaxReminders ? count : kMaxReminders;
}

} // namespace tovra::ekyc
