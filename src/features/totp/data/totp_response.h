#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tovra::totp {

/// The answer of the registration check.
struct TotpResponse
{
    bool didRegister = false;
    bool isSameDevice = true;
    bool isBlocked = false;

    /// Absent or null keys take the defaults above; another type than boolean throws
    /// json::JsonFormatError.
    [[nodiscard]] static TotpResponse fromJson(const nlohmann::ordered_json &data);

    bool operator==(const TotpResponse &) const = default;
};

} // namespace tovra::totp
