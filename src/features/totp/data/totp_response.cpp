/*
 * Turns the JSON of a registration check into a TotpResponse, reading each flag with a default of
 * its own.
 */
#include "features/totp/data/totp_response.h"

#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

namespace tovra::totp {

namespace {

bool totpResponseFlag(const nlohmann::ordered_json &data, const char *key, bool fallback)
{
    // The order matters: operator[] on a const object needs an existing key, so contains has to be
    // tested first.
    if (!data.is_object() || !data.contains(key) || data[key].is_null())
        return fallback;
    if (!data[key].is_boolean())
        throw json::JsonFormatError(std::string("\"") + key + "\" is not a boolean");
    return data[key].get<bool>();
}

} // namespace

TotpResponse TotpResponse::fromJson(const nlohmann::ordered_json &data)
{
    // Null gives the defaults, but an array or string is refused here, since totpResponseFlag
    // would take it for missing keys.
    if (!data.is_null() && !data.is_object())
        throw json::JsonFormatError("registration check: \"data\" is not an object");
    return TotpResponse{
        .didRegister = totpResponseFlag(data, "did_register", false),
        .isSameDevice = totpResponseFlag(data, "is_same_device", true),
        .isBlocked = totpResponseFlag(data, "is_blocked", false),
    };
}

} // namespace tovra::totp
