#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::ekyc {

/// Body of a code request.
struct RequestOtpParams
{
    QString email;
    QString action;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

/// Body of a code verification; absent or empty entries are left out.
struct VerifyEmailOtpDto
{
    std::optional<QString> otp;
    std::optional<QString> uniqueKey;
    std::optional<QString> email;
    std::optional<QString> action;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

/// Answer of a code request.
struct RequestOTPResponse
{
    QString expiredAt;
    std::optional<QString> token;
    std::optional<QString> email;

    /// Throws json::JsonFormatError without "otp_expired_at".
    [[nodiscard]] static RequestOTPResponse fromMap(const nlohmann::ordered_json &json);
};

} // namespace tovra::ekyc
