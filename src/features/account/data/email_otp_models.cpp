/*
 * Builds the JSON bodies for requesting an e-mail code and for verifying one, with the keys kept
 * in insertion order.
 */
#include "features/account/data/email_otp_models.h"

#include <nlohmann/json.hpp>

namespace tovra::account {

nlohmann::ordered_json RequestOtpParams::toMap() const
{
    // Both keys are written even when their text is empty.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["email"] = email.toStdString();
    map["action"] = action.toStdString();
    return map;
}

nlohmann::ordered_json VerifyEmailOtpDto::toMap() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // Empty texts are skipped like absent ones, so an empty otp gives no "otp" key at all.
    const auto put = [&map](const char *key, const std::optional<QString> &value) {
        if (value && !value->isEmpty())
            map[key] = value->toStdString();
    };
    put("otp", otp);
    put("unique_key", uniqueKey);
    put("email", email);
    put("action", action);
    return map;
}

} // namespace tovra::account
