/*
 * Builds the campaign and referral requests, sends them through the shared ApiManagerV2 and turns
 * answers into typed values, except for the carousel, whose JSON is handed on unparsed. A method
 * appends its path to the base address, awaits the request and reads what comes back. Methods that
 * name the signed-in user call uid() while the request is still being put together, so a
 * signed-out caller gets the error before the first await. The two invite-me lookups share one
 * fetch and differ in how they read its total and items.
 */
#include "features/ekyc/data/ekyc_promotion_api_service.h"

#include "core/clock.h"
#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::ekyc {

// Paths are appended to `baseUrl` as plain text, so it has to end with a slash: "B/" gives
// "B/campaigns", while "B" would give "Bcampaigns".
EkycPromotionApiServiceImpl::EkycPromotionApiServiceImpl(
    QString baseUrl, std::function<std::optional<QString>()> signedInUid)
    : m_baseUrl(std::move(baseUrl)), m_signedInUid(std::move(signedInUid))
{}

// Asks the provider anew on each call, so a change of user takes effect with the next request.
QString EkycPromotionApiServiceImpl::uid() const
{
    // Calling an empty std::function would throw std::bad_function_call; the test makes a missing
    // provider read as signed out instead.
    const std::optional<QString> uid = m_signedInUid ? m_signedInUid() : std::nullopt;
    // An empty id counts as signed out too, since it would leave a hole in paths such as
    // "ekyc/users//referees".
    if (!uid || uid->isEmpty())
        throw std::runtime_error("no signed-in user");
    return *uid;
}

QCoro::Task<nlohmann::ordered_json> EkycPromotionApiServiceImpl::getCampaignShowOnCarousel()
{
    const APIInput input(m_baseUrl + QStringLiteral("campaigns"), HTTPMethodAPI::get,
                         {.parameters = APIInput::Parameters{{QStringLiteral("carousel"), true}}});
    nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    co_return data;
}

// The exception from uid() is held in the task and reaches the caller when the task is awaited,
// not at the call.
QCoro::Task<> EkycPromotionApiServiceImpl::markFistTrade()
{
    const APIInput input(m_baseUrl + QStringLiteral("ekyc/users/user-step"), HTTPMethodAPI::put,
                         {.body = nlohmann::ordered_json{{"user_id", uid().toStdString()},
                                                         {"user_step", "trade_success"}}});
    co_await ApiManagerV2::shared().request(input);
}

QCoro::Task<Campaign> EkycPromotionApiServiceImpl::getCampaignById(QString id)
{
    const APIInput input(m_baseUrl + QStringLiteral("campaigns/") + id, HTTPMethodAPI::get);
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    co_return Campaign::fromJson(data);
}

QCoro::Task<CampaignsResponse> EkycPromotionApiServiceImpl::inviteMeCampaigns()
{
    const APIInput input(m_baseUrl + QStringLiteral("campaigns"), HTTPMethodAPI::get,
                         {.parameters = APIInput::Parameters{{QStringLiteral("invite-me"), true}}});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    // The clock is read after the await, so the campaigns are parsed against the time the answer
    // arrived, not the time it was asked for.
    co_return CampaignsResponse::fromJson(data, clock().now());
}

QCoro::Task<std::optional<Campaign>> EkycPromotionApiServiceImpl::getCampaignShowInviteMe()
{
    auto loading = inviteMeCampaigns();
    const CampaignsResponse response = co_await std::move(loading);
    if (response.total == 0)
        co_return std::nullopt;
    // A total above 0 with an empty list contradicts itself and is reported as an error; first()
    // must not be called on an empty list.
    if (response.items.isEmpty())
        throw std::out_of_range("no element");
    co_return response.items.first();
}

QCoro::Task<QList<Campaign>> EkycPromotionApiServiceImpl::getCampaignShowInviteMeV2()
{
    auto loading = inviteMeCampaigns();
    const CampaignsResponse response = co_await std::move(loading);
    QList<Campaign> items;
    // The total decides here as well: with 0 the items are ignored even if some came. A total of 3
    // with no items gives an empty list, where getCampaignShowInviteMe() throws.
    if (response.total != 0)
        items = response.items;
    co_return items;
}

QCoro::Task<QList<Invitation>>
EkycPromotionApiServiceImpl::getInvitations(GetInvitationsParams params)
{
    auto ranges = nlohmann::ordered_json::array();
    // A range without "from" or "to" is still sent, with "" for the missing end, because value()
    // falls back to an empty text.
    for (const auto &range : params.ranges) {
        ranges.push_back({{"from", range.value(QStringLiteral("from")).toStdString()},
                          {"to", range.value(QStringLiteral("to")).toStdString()}});
    }
    const APIInput input(m_baseUrl + QStringLiteral("ekyc/users/") + uid() +
                             QStringLiteral("/referees"),
                         HTTPMethodAPI::post,
                         {.body = nlohmann::ordered_json{{"ranges", std::move(ranges)},
                                                         {"status", params.status.toStdString()},
                                                         {"page", params.page},
                                                         {"order_by", params.orderBy.toStdString()},
                                                         {"order", params.order.toStdString()}}});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    QList<Invitation> invitations;
    // An answer that is no map, or has no "items", counts as a page without invitations rather
    // than as an error.
    const auto *items = data.is_object() ? json::optionalArray(data, "items") : nullptr;
    if (items) {
        // One bad item fails the whole page.
        for (const auto &item : *items)
            invitations.push_back(Invitation::from(item));
    }
    co_return invitations;
}

QCoro::Task<> EkycPromotionApiServiceImpl::remind(QString friendId)
{
    // The path carries the signed-in user, who sends the reminder; the body's "user_id" is the
    // friend to be reminded. Swapping the two would address the wrong account.
    const APIInput input(
        m_baseUrl + QStringLiteral("ekyc/users/") + uid() + QStringLiteral("/referees/reminders"),
        HTTPMethodAPI::post, {.body = nlohmann::ordered_json{{"user_id", friendId.toStdString()}}});
    co_await ApiManagerV2::shared().request(input);
}

QCoro::Task<> EkycPromotionApiServiceImpl::remindAll()
{
    const APIInput input(m_baseUrl + QStringLiteral("ekyc/users/") + uid() +
                             QStringLiteral("/referees/remind-all"),
                         HTTPMethodAPI::post);
    co_await ApiManagerV2::shared().request(input);
}

QCoro::Task<ReferralStats> EkycPromotionApiServiceImpl::getReferralStats()
{
    // The type is written into the path's query directly, not passed through the parameters option
    // as the campaign requests do.
    const APIInput input(m_baseUrl + QStringLiteral("promotions/leaderboard?type=native-referral"),
                         HTTPMethodAPI::get);
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    co_return ReferralStats::fromJson(data);
}

QCoro::Task<> EkycPromotionApiServiceImpl::updateReferralCode(QString newCode)
{
    const APIInput input(m_baseUrl + QStringLiteral("ekyc/users/codes"), HTTPMethodAPI::patch,
                         {.body = nlohmann::ordered_json{{"user_id", uid().toStdString()},
                                                         {"new_code", newCode.toStdString()}}});
    co_await ApiManagerV2::shared().request(input);
}

} // namespace tovra::ekyc
