#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra {

/// Reads the claims of a JSON Web Token without verifying its signature. Claims are
/// json::Json (nlohmann::ordered_json) objects.
class Jwt
{
public:
    /// The claims object. Throws json::JsonFormatError "Invalid token." unless the token has
    /// three parts, "Invalid payload." unless the claims are a JSON object (or the JSON
    /// parser's error), and std::runtime_error "Illegal base64 string." for a middle part of
    /// length 4n + 1.
    [[nodiscard]] static nlohmann::ordered_json parseJwt(const QString &token);
    /// None without "exp"; else the UTC instant "exp" seconds after the epoch. A non-integer
    /// "exp" throws json::JsonFormatError.
    [[nodiscard]] static std::optional<QDateTime>
    getExpiryDateFromPayload(const nlohmann::ordered_json &claims);
    /// Whether the time server's now (datetime_helper::getVNTimeNow) is past the expiry; false
    /// without one.
    [[nodiscard]] static bool isExpiredFromPayload(const nlohmann::ordered_json &claims);

private:
    [[nodiscard]] static QString decodeBase64(const QString &text);
};

} // namespace tovra
