#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::account {

/// The answer of an e-mail one-time-password request.
struct RequestOTPResponse
{
    QDateTime otpExpiredAt;
    /// "" when the answer has none.
    QString token;
    /// The "email" claim of `token`; "" when there is no token or no claim.
    QString email;

    bool operator==(const RequestOTPResponse &) const = default;

    /// Throws json::JsonFormatError for a missing or unparsable "otp_expired_at", "Invalid token."
    /// for a token that is not three dot-separated parts and "Invalid payload." for claims that
    /// are not a JSON object.
    [[nodiscard]] static RequestOTPResponse fromJson(const nlohmann::ordered_json &json);
};

} // namespace tovra::account
