/*
 * Talks to the challenge's REST endpoints and turns their JSON into domain objects. Each method
 * builds a request under `m_path`, awaits the shared client and then checks or parses the answer;
 * a failed request or an unfit answer leaves through an exception. Statistics and winner lists are
 * also written to the cache, before they are parsed and without letting a failed write disturb the
 * result.
 */
#include "features/daily_challenge/data/data_source/challenge_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/cache/cache_service.h"
#include "shared/config/config.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge {

namespace {

// The cache write runs on its own: its failure leaves the answer as it is.
template<class Save> void storeQuietly(Save save)
{
    // Only exceptions derived from `std::exception` are swallowed; anything else still reaches the
    // caller.
    try {
        save();
    } catch (const std::exception &) {
    }
}

} // namespace

ChallengeApiServiceImpl::ChallengeApiServiceImpl()
    : ChallengeApiServiceImpl(ApiManagerV2::shared(), Config::baseUrl())
{}

// The pieces are simply joined, so a base without its final slash would run into "promotions".
ChallengeApiServiceImpl::ChallengeApiServiceImpl(ApiManagerV2 &api, QString baseUrl)
    : m_api(api), m_path(std::move(baseUrl) + QStringLiteral("promotions/daily-challenges/"))
{}

// Percent-encoding turns an id "a/b" into "a%2Fb", so it cannot add a path segment. The id is
// taken by value because the coroutine must keep it across its suspension.
QCoro::Task<ChallengeStats> ChallengeApiServiceImpl::getStats(QString userId)
{
    // The id is one path segment, whatever it holds.
    const APIInput input(m_path + QString::fromLatin1(QUrl::toPercentEncoding(userId)) +
                             QStringLiteral("/stats"),
                         HTTPMethodAPI::get);
    const nlohmann::ordered_json data = co_await m_api.request(input);
    // Stores the raw answer before `fromJson` runs, so an answer that then fails to parse has
    // already been written; a failed request never gets here.
    storeQuietly([&data] { CacheService::shared().saveKeyCacheUserStat(data); });
    co_return ChallengeStats::fromJson(data);
}

QCoro::Task<bool> ChallengeApiServiceImpl::answers(QString challengeId, QString answer)
{
    const APIInput input(
        m_path + QStringLiteral("answers"), HTTPMethodAPI::post,
        {.body = nlohmann::ordered_json{{"challenge_id", challengeId.toStdString()},
                                        {"answer", answer.toStdString()}}});
    const nlohmann::ordered_json data = co_await m_api.request(input);
    // A text "true" or a number 1 is refused too, not converted.
    if (!data.is_boolean())
        throw json::JsonFormatError("The answer check is not a boolean");
    co_return data.get<bool>();
}

QCoro::Task<Challenge> ChallengeApiServiceImpl::getQuestion()
{
    const APIInput input(m_path + QStringLiteral("challenges/today"), HTTPMethodAPI::get);
    const nlohmann::ordered_json data = co_await m_api.request(input);
    // `empty()` holds for {} and [] as well as null, so all three count as no question; a text or
    // a number goes on to `fromJson`.
    if (data.is_null() || data.empty())
        throw json::JsonFormatError("There is no question today");
    co_return Challenge::fromJson(data);
}

QCoro::Task<ChallengeHistoryRes> ChallengeApiServiceImpl::getWinner(WinnerType type)
{
    const APIInput input(
        m_path + QStringLiteral("winners"), HTTPMethodAPI::get,
        {.parameters = APIInput::Parameters{{QStringLiteral("period"), enumText(type)}}});
    const nlohmann::ordered_json data = co_await m_api.request(input);
    // One flag picks both the cache entry and the way the answer is parsed, so the two cannot
    // disagree.
    const bool weekly = type == WinnerType::weekly;
    storeQuietly([&data, weekly] {
        weekly ? CacheService::shared().saveKeyCacheHistoryWeek(data)
               : CacheService::shared().saveKeyCacheHistoryDaily(data);
    });
    co_return ChallengeHistoryRes::fromJson(data, weekly);
}

QCoro::Task<QList<DailyHistoryDetail>> ChallengeApiServiceImpl::getDetail(QDateTime day)
{
    // Uses the endpoint of `getWinner` with a fixed daily period and a time, but stores nothing,
    // so looking at another day leaves the cached daily winners alone. The time is converted to
    // UTC, which can change its calendar day: midnight at UTC+7 is 17:00 of the day before.
    const APIInput input(
        m_path + QStringLiteral("winners"), HTTPMethodAPI::get,
        {.parameters = APIInput::Parameters{{QStringLiteral("period"), QStringLiteral("daily")},
                                            {QStringLiteral("time"), day.toUTC()}}});
    const nlohmann::ordered_json data = co_await m_api.request(input);
    if (!data.is_object())
        throw json::JsonFormatError("The day's winners are not an object");
    QList<DailyHistoryDetail> tiers;
    // Only the tiers' values are kept, in the order of the answer, since `ordered_json` preserves
    // it; their keys are dropped.
    for (const auto &[key, tier] : json::requireObject(data, "tiers").items())
        tiers.append(DailyHistoryDetail::fromJson(tier));
    co_return tiers;
}

} // namespace tovra::daily_challenge
