#pragma once

#include <QDateTime>
#include <QTime>

#include <nlohmann/json_fwd.hpp>

namespace tovra::daily_challenge {

/// The challenge's public window and the times of day its winners are published.
struct DailyChallengePublic
{
    /// Local date-times.
    QDateTime start;
    QDateTime end;
    /// Times of day only.
    QTime dailyWinner;
    QTime weeklyWinner;

    bool operator==(const DailyChallengePublic &) const = default;

    /// `data` is the document's plain data (timestamps as "$timestamp" markers). Throws
    /// `json::JsonFormatError` for a missing field, a wrong type or a time that is not "HH:mm".
    [[nodiscard]] static DailyChallengePublic fromJson(const nlohmann::ordered_json &data);
    /// Today's Vietnam date at `dailyWinner`, as a local date-time.
    [[nodiscard]] QDateTime startTime() const;
    /// Today's Vietnam date at `weeklyWinner`, as a local date-time.
    [[nodiscard]] QDateTime startWeek() const;
    /// Today's Vietnam date at `time`, as a local date-time.
    [[nodiscard]] static QDateTime todayAt(const QTime &time);
};

} // namespace tovra::daily_challenge
