/*
 * Reads the end of the VIP membership from the access token: the coroutine awaits the current
 * token, then the parser looks the date up in its claims. No result is kept, so each call reads
 * the token anew.
 */
#include "features/premium/data/subscription_service.h"

#include "core/json/json_reader.h"
#include "shared/auth/auth_service.h"
#include "shared/auth/jwt.h"
#include "shared/datetime/datetime_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::premium {

QCoro::Task<std::optional<QDateTime>> SubscriptionService::getExpiredDateTime()
{
    auto reading = AuthService::shared().getAccessToken();
    const QString token = co_await std::move(reading);
    co_return expiredDateTimeFromToken(token);
}

std::optional<QDateTime> SubscriptionService::expiredDateTimeFromToken(const QString &accessToken)
{
    const json::Json claims = Jwt::parseJwt(accessToken);
    const auto claim = claims.find("extend_time");
    // A missing claim is a normal case and gives no date; a claim that is null is not a text and
    // throws.
    if (claim == claims.end())
        return std::nullopt;
    if (!claim->is_string())
        throw json::JsonFormatError("The claim extend_time must be a text.");
    return datetime_helper::parseDateTime(QString::fromStdString(claim->get<std::string>()))
        .toLocalTime();
}

} // namespace tovra::premium
