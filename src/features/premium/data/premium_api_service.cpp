/*
 * Talks to the backend's subscription endpoints through the API client: one coroutine reads the
 * plan list, the other orders a plan. Both build their input from the base URL and await the
 * client's answer, so a failed request leaves them as an exception.
 */
#include "features/premium/data/premium_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

namespace tovra::premium {

PremiumApiServiceImpl::PremiumApiServiceImpl(ApiManagerV2 &api, QString baseUrl)
    : m_api(api), m_baseUrl(std::move(baseUrl))
{}

QCoro::Task<QList<Plan>> PremiumApiServiceImpl::getListPlan()
{
    APIInput input(m_baseUrl + QStringLiteral("subscription/plan"), HTTPMethodAPI::get);
    auto requesting = m_api.request(std::move(input));
    const json::Json data = co_await std::move(requesting);
    QList<Plan> plans;
    // A null answer counts as no plans and gives an empty list; other values that are not an array
    // throw.
    if (data.is_null())
        co_return plans;
    if (!data.is_array())
        throw json::JsonFormatError("The plan list must be a list.");
    for (const json::Json &item : data)
        plans.push_back(Plan::fromJson(item));
    co_return plans;
}

QCoro::Task<> PremiumApiServiceImpl::subscribeTier(qint64 planId, QString requestId)
{
    // The answer's content is dropped, so a normal return is the only sign of success.
    APIInput input(m_baseUrl + QStringLiteral("subscription"), HTTPMethodAPI::post,
                   {.body = nlohmann::ordered_json{{"plan_id", planId}},
                    .movesMoney = true,
                    .requestId = std::move(requestId)});
    auto requesting = m_api.request(std::move(input));
    co_await std::move(requesting);
}

} // namespace tovra::premium
