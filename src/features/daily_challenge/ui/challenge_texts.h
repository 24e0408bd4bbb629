#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_stats.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tovra::daily_challenge {

// The challenge's texts and week line, computed apart from the widgets that show them.

/// Days and runs with at least two digits: 0 gives "00", 9 "09", 123 "123".
[[nodiscard]] QString statisticValue(qint64 value);
/// The share of right answers: "75%".
[[nodiscard]] QString performanceText(qint64 percent);
/// A day or month number with two digits: 5 gives "05", 10 "10".
[[nodiscard]] QString formatDate(int value);
/// "05 Tháng 06 2023" in Vietnamese.
[[nodiscard]] QString dailyDateText(const QDateTime &day);
/// "05 Tháng 06 - 11 Tháng 06".
[[nodiscard]] QString weeklyDateText(const QDateTime &from, const QDateTime &to);
/// The date of a prize card: the weekly form for a weekly prize, the daily one otherwise.
[[nodiscard]] QString prizeDateText(const UserPrize &prize);

/// How one day of the week line is drawn.
struct WeekLineDay
{
    /// The picture of the challenge's assets.
    QString asset;
    /// A circle (the right and cross markers) or the picture alone.
    enum class Shape { circle, paleCircle, paleSquare, picture } shape = Shape::picture;
    bool large = false;
    /// The bar to the next day is in the progress colour; Sunday has no bar.
    bool progressBar = false;

    bool operator==(const WeekLineDay &) const = default;
};

/// Some day from Monday to Saturday is "WRONG" or "NA".
[[nodiscard]] bool isWeekBroken(const WeekStatus &week);
/// The seven days of the line, Monday first, seen on the day of `todayIndex` (Monday 0). The
/// pictures that carry a day's letters are those of the current language.
[[nodiscard]] QList<WeekLineDay> weekLine(const WeekStatus &week, int todayIndex);

} // namespace tovra::daily_challenge
