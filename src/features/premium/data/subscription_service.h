#pragma once

#include "shared/auth/auth_service.h"
#include "shared/auth/jwt.h"

#include <QCoroTask>
#include <QDateTime>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::premium {

/// The VIP membership as the access token states it.
class SubscriptionService
{
public:
    /// The "extend_time" claim of the current access token in local time; none without it.
    [[nodiscard]] static QCoro::Task<std::optional<QDateTime>> getExpiredDateTime()
    {
        const QString token = co_await AuthService::shared().getAccessToken();
        const nlohmann::ordered_json claims = Jwt::parseJwt(token);
        const auto it = claims.find("extend_time");
        if (it == claims.end() || !it->is_string())
            co_return std::nullopt;
        const QDateTime expiry = QDateTime::fromString(
            QString::fromStdString(it->get<std::string>()), Qt::ISODateWithMs);
        if (!expiry.isValid())
            co_return std::nullopt;
        co_return expiry.toLocalTime();
    }
};

} // namespace tovra::premium
