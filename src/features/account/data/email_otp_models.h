#pragma once

#include "features/account/data/request_otp_response.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::account {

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

} // namespace tovra::account
