#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_stats.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <variant>

namespace tovra::daily_challenge {

/// A winner as the backend names them.
struct DailyChallengeAuthor
{
    QString userId;
    QString name;

    bool operator==(const DailyChallengeAuthor &) const = default;

    [[nodiscard]] static DailyChallengeAuthor fromJson(const nlohmann::ordered_json &json);
};

/// One prize tier of a day.
struct DailyHistoryDetail
{
    qint64 tier = 0;
    qint64 amount = 0;
    QList<DailyChallengeAuthor> winners;

    bool operator==(const DailyHistoryDetail &) const = default;

    [[nodiscard]] static DailyHistoryDetail fromJson(const nlohmann::ordered_json &json);
};

/// One daily winner. Every read gets a new random `historyId`, so rows of two reads never
/// compare equal.
struct DailyHistory
{
    QString historyId;
    DailyChallengeAuthor winner;
    QDateTime date;
    qint64 amount = 0;
    /// The day's tiers; none until the winners board loads them.
    std::optional<QList<DailyHistoryDetail>> details;

    /// `amount` takes no part.
    bool operator==(const DailyHistory &other) const
    {
        return details == other.details && date == other.date && winner == other.winner &&
               historyId == other.historyId;
    }

    /// Throws `json::JsonFormatError` without a "date" or with one that is no ISO-8601 time.
    [[nodiscard]] static DailyHistory fromJson(const nlohmann::ordered_json &json);
    [[nodiscard]] DailyHistory copyWith(QList<DailyHistoryDetail> newDetails) const;
};

/// One weekly winner.
struct WeekHistory
{
    QString historyId;
    DailyChallengeAuthor winner;
    QDateTime from;
    QDateTime to;
    qint64 amount = 0;

    bool operator==(const WeekHistory &) const = default;

    /// Throws `json::JsonFormatError` without "from" or "to".
    [[nodiscard]] static WeekHistory fromJson(const nlohmann::ordered_json &json);
};

using ChallengeHistory = std::variant<DailyHistory, WeekHistory>;

/// The answer of the winners request.
struct ChallengeHistoryRes
{
    QList<ChallengeHistory> winners;
    std::optional<UserPrize> latestUserPrize;

    [[nodiscard]] static ChallengeHistoryRes fromJson(const nlohmann::ordered_json &json,
                                                      bool isWeekly = false);
    [[nodiscard]] QList<DailyHistory> dailyRows() const;
    [[nodiscard]] QList<WeekHistory> weeklyRows() const;
};

} // namespace tovra::daily_challenge
