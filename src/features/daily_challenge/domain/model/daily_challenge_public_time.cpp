/*
 * Reads the challenge's public window from document data and works out today's publication times.
 * The two bounds are instants converted to Vietnam time, while the winner times are kept as bare
 * times of day. These are joined with the current Vietnam date on each call, so startTime and
 * startWeek move on a day at Vietnam midnight without a new read.
 */
#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"

#include "core/json/json_reader.h"
#include "platform/firestore/firestore_value.h"
#include "shared/datetime/datetime_helper.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge {

namespace {

QDateTime requireTimestamp(const nlohmann::ordered_json &data, const char *key)
{
    const auto it = data.find(key);
    // A missing key and a value that yields no timestamp end the same way, as an empty optional
    // that throws below.
    const std::optional<Timestamp> stamp =
        it == data.end() ? std::nullopt : firestore::readTimestamp(*it);
    if (!stamp)
        throw json::JsonFormatError(std::string("The public window has no timestamp ") + key);
    return stamp->toDateTime().toTimeZone(datetime_helper::locationVN());
}

QTime requireTimeOfDay(const nlohmann::ordered_json &data, const char *key)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{2}:\\d{2}$"));
    const QString text = json::requireString(data, key);
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    // Both tests are needed: "24:10" fits the pattern but is no time of day, and the pattern
    // insists on two digits, so "9:05" is refused.
    if (!pattern.match(text).hasMatch() || !time.isValid())
        throw json::JsonFormatError(std::string("The public window's ") + key + " is not HH:mm");
    return time;
}

} // namespace

DailyChallengePublic DailyChallengePublic::fromJson(const nlohmann::ordered_json &data)
{
    if (!data.is_object())
        throw json::JsonFormatError("The public window is not an object");
    return {requireTimestamp(data, "start"), requireTimestamp(data, "end"),
            requireTimeOfDay(data, "daily_winner"), requireTimeOfDay(data, "weekly_winner")};
}

QDateTime DailyChallengePublic::todayAt(const QTime &time)
{
    return QDateTime(datetime_helper::getVNTimeNow().date(),
                     QTime(time.hour(), time.minute(), time.second()));
}

QDateTime DailyChallengePublic::startTime() const
{
    return todayAt(dailyWinner);
}

QDateTime DailyChallengePublic::startWeek() const
{
    return todayAt(weeklyWinner);
}

} // namespace tovra::daily_challenge
