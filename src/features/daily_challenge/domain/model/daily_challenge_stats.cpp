/*
 * Parses the user's statistics and latest prize, and looks up the status of a weekday. The week is
 * first laid out against today's Vietnam weekday, then overwritten by the days the progress object
 * names. Lookups go by day name through that stored list, so the statuses are as old as the parse,
 * while todayQuestionStatus determines the weekday anew on each call.
 */
#include "features/daily_challenge/domain/model/daily_challenge_stats.h"

#include "core/json/json_reader.h"
#include "shared/datetime/datetime_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge {

namespace {

QDateTime prizeTime(const nlohmann::ordered_json &json, const char *key)
{
    const QString text = json::requireString(json, key);
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Prize days are Vietnam days, wherever the device is.
    return time.isValid() ? time.toTimeZone(datetime_helper::locationVN())
                          : datetime_helper::getVNTimeNow();
}

// "0" is Sunday; "1" to "7" are Monday to Sunday.
int dayIndexOfKey(const std::string &key)
{
    bool ok = false;
    const int number = QString::fromStdString(key).toInt(&ok);
    if (!ok || number < 0 || number > kDayCount)
        throw json::JsonFormatError("A week day key names no day: " + key);
    // Shifts to a zero-based list position: "1" gives 0 and "6" gives 5, while "0" and "7" both
    // give 6, the Sunday at the end.
    return number == 0 ? kDayCount - 1 : number - 1;
}

} // namespace

UserPrize UserPrize::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("A prize is not an object");
    UserPrize prize;
    prize.from = prizeTime(json, "from");
    prize.to = prizeTime(json, "to");
    prize.amount = json::optionalInt(json, "amount").value_or(0);
    // Only the exact text "daily" makes a daily prize; an absent or different value counts as
    // weekly.
    prize.type = json::optionalString(json, "periodicity") == QLatin1String("daily")
                     ? WinnerType::daily
                     : WinnerType::weekly;
    return prize;
}

WeekStatus ChallengeStats::weekStatusOf(const nlohmann::ordered_json &progress, int todayIndex)
{
    WeekStatus week;
    // With a todayIndex of 2, Monday and Tuesday start as kStatusNa and Wednesday to Sunday as
    // kStatusNotYet. The position in this list serves as the day index below, so kNames has to run
    // from Monday to Sunday.
    for (const auto &[day, name] : EnumNames<DayName>::kNames)
        week.append({QString::fromLatin1(name.data(), qsizetype(name.size())),
                     int(day) < todayIndex ? kStatusNa : kStatusNotYet});
    if (progress.is_null())
        return week;
    if (!progress.is_object())
        throw json::JsonFormatError("The week progress is not an object");
    for (const auto &[key, value] : progress.items()) {
        const int index = dayIndexOfKey(key);
        if (!value.is_boolean())
            throw json::JsonFormatError("A week day's answer is not a boolean");
        // Overwrites the initial status whichever day it is, today and later days included. If
        // both "0" and "7" occur, the later entry wins, as they share one position.
        week[index].second = value.get<bool>() ? kStatusRight : kStatusWrong;
    }
    return week;
}

ChallengeStats ChallengeStats::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("The statistics are not an object");
    ChallengeStats stats;
    stats.totalJoin = json::optionalInt(json, "total_join").value_or(0);
    stats.longestRightAnswersStreak =
        json::optionalInt(json, "longest_right_answers_streak").value_or(0);
    stats.performance = json::optionalInt(json, "performance").value_or(0);
    if (const auto *prize = json::optionalObject(json, "latest_user_prize"))
        stats.latestUserPrize = UserPrize::fromJson(*prize);
    const auto progress = json.find("current_week_progress");
    // An absent key is passed on as null, which weekStatusOf answers with the bare layout.
    stats.weekStatus =
        weekStatusOf(progress == json.end() ? nlohmann::ordered_json(nullptr) : *progress,
                     dayIndexOf(datetime_helper::getVNTimeNow()));
    return stats;
}

// Gives an empty string when no entry has the day's name, as in a default-constructed
// ChallengeStats, whose week is empty.
QString ChallengeStats::statusOf(DayName day) const
{
    const QString name = enumText(day);
    for (const auto &[key, status] : weekStatus)
        if (key == name)
            return status;
    return QString();
}

QString ChallengeStats::todayQuestionStatus() const
{
    // Once Vietnam midnight passes, this reads the next entry of the same list: statistics parsed
    // on Tuesday and asked on Wednesday give Wednesday's status as it stood at the parse.
    return statusOf(DayName(dayIndexOf(datetime_helper::getVNTimeNow())));
}

} // namespace tovra::daily_challenge
