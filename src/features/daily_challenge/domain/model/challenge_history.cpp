/*
 * Parses the winners answer into daily or weekly rows and picks the rows of one kind back out.
 * ChallengeHistoryRes::fromJson hands each array entry to the row type its flag selects, and the
 * row reads its winner from that same object. Row ids are generated during the parse, so they
 * match only between copies of one parsed row. A format error in a single row fails the whole
 * answer.
 */
#include "features/daily_challenge/domain/model/challenge_history.h"

#include "core/json/json_reader.h"
#include "shared/datetime/datetime_helper.h"

#include <QUuid>

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge {

namespace {

QString newHistoryId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A text that does not parse falls back to the current Vietnam time instead of failing. The zone
// change keeps the instant but can move the day: 18:00 UTC becomes 01:00 of the next day at UTC+7.
QDateTime weekTime(const nlohmann::ordered_json &json, const char *key)
{
    const QDateTime time = QDateTime::fromString(json::requireString(json, key), Qt::ISODateWithMs);
    // Contest days are Vietnam days, wherever the device is.
    return time.isValid() ? time.toTimeZone(datetime_helper::locationVN())
                          : datetime_helper::getVNTimeNow();
}

void requireObject(const nlohmann::ordered_json &json, const char *what)
{
    if (!json.is_object())
        throw json::JsonFormatError(std::string(what) + " is not an object");
}

} // namespace

DailyChallengeAuthor DailyChallengeAuthor::fromJson(const nlohmann::ordered_json &json)
{
    requireObject(json, "A winner");
    return {json::optionalString(json, "user_id").value_or(QString()),
            json::optionalString(json, "name").value_or(QString())};
}

DailyHistoryDetail DailyHistoryDetail::fromJson(const nlohmann::ordered_json &json)
{
    requireObject(json, "A prize tier");
    DailyHistoryDetail detail;
    detail.tier = json::optionalInt(json, "tier").value_or(0);
    detail.amount = json::optionalInt(json, "amount").value_or(0);
    // Without the array the tier simply has no winners, but one bad entry in it fails the tier.
    if (const auto *winners = json::optionalArray(json, "winners"))
        for (const auto &winner : *winners)
            detail.winners.append(DailyChallengeAuthor::fromJson(winner));
    return detail;
}

DailyHistory DailyHistory::fromJson(const nlohmann::ordered_json &json)
{
    requireObject(json, "A daily winner");
    DailyHistory row;
    row.historyId = newHistoryId();
    // The winner's "user_id" and "name" sit beside "date" and "amount", so the row's own object is
    // passed on.
    row.winner = DailyChallengeAuthor::fromJson(json);
    const QDateTime date =
        QDateTime::fromString(json::requireString(json, "date"), Qt::ISODateWithMs);
    // Stricter than the bounds of a week: an unreadable date is an error here and is not replaced
    // by the current time.
    if (!date.isValid())
        throw json::JsonFormatError("A daily winner's date is no ISO-8601 time");
    row.date = date.toTimeZone(datetime_helper::locationVN());
    row.amount = json::optionalInt(json, "amount").value_or(0);
    return row;
}

// The copy keeps its historyId, by which ChallengeHistoryCubit::updateDailyChallenge finds the row
// to replace. This row itself stays unchanged.
DailyHistory DailyHistory::copyWith(QList<DailyHistoryDetail> newDetails) const
{
    DailyHistory copy = *this;
    copy.details = std::move(newDetails);
    return copy;
}

WeekHistory WeekHistory::fromJson(const nlohmann::ordered_json &json)
{
    requireObject(json, "A weekly winner");
    WeekHistory row;
    row.historyId = newHistoryId();
    row.winner = DailyChallengeAuthor::fromJson(json);
    row.from = weekTime(json, "from");
    row.to = weekTime(json, "to");
    row.amount = json::optionalInt(json, "amount").value_or(0);
    return row;
}

ChallengeHistoryRes ChallengeHistoryRes::fromJson(const nlohmann::ordered_json &json, bool isWeekly)
{
    requireObject(json, "The winners answer");
    ChallengeHistoryRes res;
    if (const auto *winners = json::optionalArray(json, "winners")) {
        for (const auto &row : *winners) {
            // The flag alone picks the row type and the entry is not inspected for it, so it must
            // match the kind of winners that was requested.
            if (isWeekly)
                res.winners.append(WeekHistory::fromJson(row));
            else
                res.winners.append(DailyHistory::fromJson(row));
        }
    }
    if (const auto *prize = json::optionalObject(json, "latest_user_prize"))
        res.latestUserPrize = UserPrize::fromJson(*prize);
    return res;
}

// An answer parsed as weekly gives an empty list here, since one parse fills the variant list with
// a single kind.
QList<DailyHistory> ChallengeHistoryRes::dailyRows() const
{
    QList<DailyHistory> rows;
    for (const ChallengeHistory &row : winners)
        if (const auto *daily = std::get_if<DailyHistory>(&row))
            rows.append(*daily);
    return rows;
}

QList<WeekHistory> ChallengeHistoryRes::weeklyRows() const
{
    QList<WeekHistory> rows;
    for (const ChallengeHistory &row : winners)
        if (const auto *weekly = std::get_if<WeekHistory>(&row))
            rows.append(*weekly);
    return rows;
}

} // namespace tovra::daily_challenge
