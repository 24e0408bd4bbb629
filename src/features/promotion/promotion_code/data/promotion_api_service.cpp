/*
 * Sends the code check and pairs the HTTP answer with the promotion parsed from its body.
 */
#include "features/promotion/promotion_code/data/promotion_api_service.h"

#include "core/json/json_reader.h"
#include "platform/legacy/legacy_http_client.h"

namespace tovra::promotion {

PromotionApiService::PromotionApiService(std::function<LegacyHttpClient &()> client)
    : m_client(std::move(client))
{}

QCoro::Task<std::optional<PromotionAnswer>>
PromotionApiService::verifyPromotionCode(std::optional<QString> authorization,
                                         VerifyPromotionCode body, QString requestId)
{
    const nlohmann::ordered_json data = body.toJson();
    // The client is asked for on each call, so one made again in the meantime is used.
    auto request = m_client().exchange("POST", QStringLiteral("promotions/rewards"), data,
                                       std::move(authorization), std::move(requestId));
    std::optional<LegacyAnswer> answer = co_await std::move(request);
    if (!answer)
        co_return std::nullopt;
    PromotionAnswer result{*answer, std::nullopt};
    // Returns before parsing, because a truncated body could throw and hide the unconfirmed mark.
    if (answer->unconfirmed)
        co_return result;
    // A body of whitespace counts as empty.
    if (!answer->body.trimmed().isEmpty())
        result.promotion = Promotion::fromJson(json::parse(answer->body));
    co_return result;
}

} // namespace tovra::promotion
