#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace tovra::datetime_helper {

/// The "Asia/Ho_Chi_Minh" zone (UTC+7 when the system has no zone database).
[[nodiscard]] QTimeZone locationVN();

/// The device clock (tovra::clock()) plus Config::timeOffset(), in the Vietnam zone.
[[nodiscard]] QDateTime getVNTimeNow();
/// 09:00 to 14:30 inclusive, Vietnam time; weekdays and holidays are not considered.
[[nodiscard]] bool isTradingTime();
/// Vietnam today at 09:00:00 and 15:00:00, in the Vietnam zone.
[[nodiscard]] QDateTime get9AMTimeVN();
[[nodiscard]] QDateTime get15PMTimeVN();
/// Whole seconds since the epoch, in the Vietnam zone.
[[nodiscard]] QDateTime fromTimeStamp(qint64 seconds);

/// Without a pattern the ISO-8601 parse (time_helper::tryParseDate), with one the pattern's
/// parse; throws
/// std::invalid_argument when the text does not parse.
[[nodiscard]] QDateTime parseDateTime(const QString &text,
                                      const std::optional<QString> &pattern = std::nullopt);
[[nodiscard]] QString formatDateTime(const QDateTime &date, const QString &pattern);

/// "format minute ago" below an hour, "format hour ago" below a day, else the local date text.
[[nodiscard]] QString formatDateDifferenceNow(const QDateTime &time);

/// Whole days from `date` to the same day and time one month later (overflowing days roll on).
[[nodiscard]] int getDaysInMonth(const QDateTime &date);

/// Midnight UTC of the date's year, month and day (as the date's own zone shows them).
[[nodiscard]] QDateTime dateOnlyYearMonthDayUtc(const QDateTime &date);
[[nodiscard]] QDateTime todayOnlyYearMonthDayUtc();

} // namespace tovra::datetime_helper
