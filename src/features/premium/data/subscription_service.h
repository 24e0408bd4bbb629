#pragma once

#include <QCoroTask>
#include <QDateTime>

#include <optional>

namespace tovra::premium {

/// The VIP membership as the access token states it; nothing of it is stored on the device.
class SubscriptionService
{
public:
    /// The "extend_time" claim of the current access token in local time; none without it.
    /// Throws what the token source and `Jwt::parseJwt` throw, json::JsonFormatError for a claim
    /// that is not a text and std::invalid_argument for a text that is not a date-time.
    [[nodiscard]] static QCoro::Task<std::optional<QDateTime>> getExpiredDateTime();
    /// The same read from a token's claims.
    [[nodiscard]] static std::optional<QDateTime>
    expiredDateTimeFromToken(const QString &accessToken);
};

} // namespace tovra::premium
