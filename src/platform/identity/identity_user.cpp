/*
 * Converts a token record to and from its JSON map; both directions share the same five keys, so a
 * key renamed in one must be renamed in the other.
 */
#include "platform/identity/identity_user.h"

#include "core/json/json_reader.h"

namespace tovra {

nlohmann::ordered_json TokenRecord::toMap() const
{
    return {{"uid", uid.toStdString()},
            {"email", email.toStdString()},
            {"idToken", idToken.toStdString()},
            {"refreshToken", refreshToken.toStdString()},
            {"expiresAt", expiresAtMs}};
}

TokenRecord TokenRecord::fromMap(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("The token record is not an object");
    TokenRecord record;
    record.uid = json::requireString(map, "uid");
    // A missing email reads as an empty string, which toMap() then writes as a present key.
    record.email = json::optionalString(map, "email").value_or(QString());
    record.idToken = json::requireString(map, "idToken");
    record.refreshToken = json::requireString(map, "refreshToken");
    record.expiresAtMs = json::requireInt(map, "expiresAt");
    return record;
}

} // namespace tovra
