/*
 * Sends the campaign requests over HTTP through the shared API manager, adding each path to one
 * base URL. The carousel call returns the answer's JSON unparsed, while the user-step call drops
 * its result.
 */
#include "features/ekyc/campaign/data/ekyc_promotion_api_service.h"

#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

EkycPromotionApiServiceImpl::EkycPromotionApiServiceImpl(QString baseUrl)
    : m_baseUrl(std::move(baseUrl))
{}

QCoro::Task<nlohmann::ordered_json> EkycPromotionApiServiceImpl::getCampaignShowOnCarousel()
{
    // The path is appended without a separator, so the base URL has to end with "/".
    const APIInput input(m_baseUrl + QStringLiteral("campaigns"), HTTPMethodAPI::get,
                         {.parameters = APIInput::Parameters{{QStringLiteral("carousel"), true}}});
    nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    co_return data;
}

// Taking `userId` by value gives the coroutine its own copy, which stays valid however long the
// caller's string lives.
QCoro::Task<> EkycPromotionApiServiceImpl::markFistTrade(QString userId)
{
    const APIInput input(m_baseUrl + QStringLiteral("ekyc/users/user-step"), HTTPMethodAPI::put,
                         {.body = nlohmann::ordered_json{{"user_id", userId.toStdString()},
                                                         {"user_step", "trade_success"}}});
    co_await ApiManagerV2::shared().request(input);
}

} // namespace tovra::ekyc
