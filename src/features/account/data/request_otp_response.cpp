/*
 * Reads the answer to a code request: the expiry time is mandatory, the token is optional, and the
 * e-mail address comes out of the token's claims, not out of the answer itself.
 */
#include "features/account/data/request_otp_response.h"

#include "core/json/json_reader.h"
#include "shared/auth/jwt.h"
#include "shared/datetime/time_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::account {

RequestOTPResponse RequestOTPResponse::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw json::JsonFormatError("RequestOTPResponse: the answer is not an object");
    const QString expiredText = json::requireString(json, "otp_expired_at");
    const auto expiredAt = time_helper::tryParseDate(expiredText);
    if (!expiredAt)
        throw json::JsonFormatError("RequestOTPResponse: \"otp_expired_at\" is not a date-time");

    RequestOTPResponse response;
    response.otpExpiredAt = *expiredAt;
    response.token = json::optionalString(json, "token").value_or(QString());
    // Parsing throws on a malformed token, so an absent or empty one has to skip it; the e-mail
    // then stays empty.
    if (!response.token.isEmpty()) {
        const nlohmann::ordered_json claims = Jwt::parseJwt(response.token);
        response.email = json::optionalString(claims, "email").value_or(QString());
    }
    return response;
}

} // namespace tovra::account
