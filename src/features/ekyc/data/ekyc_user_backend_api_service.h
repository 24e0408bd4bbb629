/*
 * Implements the two calls of UserBackendApi over HTTP. Each builds its own request under the
 * configured base address and awaits the shared ApiManagerV2; the object itself keeps no state
 * between calls.
 */
#pragma once

#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "platform/repositories/user_backend_api.h"
#include "shared/config/config.h"

namespace tovra::ekyc {

/// The identity record's backend user API: the user information and the provider sign-in.
class EkycUserBackendApiService : public UserBackendApi
{
public:
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> getUserInfo() override
    {
        co_return co_await ApiManagerV2::shared().request(
            APIInput(Config::baseUrl() + QStringLiteral("ekyc/v2/user/info"), HTTPMethodAPI::get));
    }

    [[nodiscard]] QCoro::Task<QString> signInWithProvider(QString provider, QString providerToken,
                                                          std::optional<QString> rawNonce) override
    {
        // The provider's token goes out as this request's access token and its name as a header;
        // there is no body.
        APIInput::Options options;
        options.customHeaders.append({QStringLiteral("Provider"), provider});
        // Without a nonce the header is left out altogether, not sent empty.
        if (rawNonce)
            options.customHeaders.append({QStringLiteral("Raw-Nonce"), *rawNonce});
        options.accessToken = providerToken;
        const auto data = co_await ApiManagerV2::shared().request(
            APIInput(Config::baseUrl() + QStringLiteral("ekyc/user/login-providers"),
                     HTTPMethodAPI::post, std::move(options)));
        // get<std::string>() throws on other JSON types, so an answer that is no text becomes an
        // empty string.
        co_return data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
    }
};

} // namespace tovra::ekyc
