#pragma once

#include "features/daily_challenge/domain/constants/challenge_enums.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::daily_challenge {

/// A prize the user won.
struct UserPrize
{
    WinnerType type = WinnerType::weekly;
    qint64 amount = 0;
    /// Local date-times; a text that is no date reads as the time of reading.
    QDateTime from;
    QDateTime to;

    bool operator==(const UserPrize &) const = default;

    /// Throws `json::JsonFormatError` without "from" or "to".
    [[nodiscard]] static UserPrize fromJson(const nlohmann::ordered_json &json);
};

/// Day name to "NA", "NOT_YET", "RIGHT" or "WRONG", always Monday to Sunday.
using WeekStatus = QList<QPair<QString, QString>>;

/// The signed-in user's statistics.
struct ChallengeStats
{
    qint64 totalJoin = 0;
    qint64 longestRightAnswersStreak = 0;
    qint64 performance = 0;
    std::optional<UserPrize> latestUserPrize;
    WeekStatus weekStatus;

    bool operator==(const ChallengeStats &) const = default;

    /// Reads the week against today's Vietnam weekday. Throws `json::JsonFormatError` for a
    /// week key that names no day or a value that is not a boolean.
    [[nodiscard]] static ChallengeStats fromJson(const nlohmann::ordered_json &json);
    /// The week of `progress` (day number to right or wrong) seen on the day of `todayIndex`.
    [[nodiscard]] static WeekStatus weekStatusOf(const nlohmann::ordered_json &progress,
                                                 int todayIndex);
    /// The status of today's Vietnam weekday, asked at the moment of the call.
    [[nodiscard]] QString todayQuestionStatus() const;
    [[nodiscard]] QString statusOf(DayName day) const;
};

} // namespace tovra::daily_challenge
