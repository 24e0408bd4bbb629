/*
 * Carries out the registration calls against the backend. Each operation builds a JSON body, wraps
 * it in an APIInput with a full address, awaits the shared ApiManagerV2 and turns the answer into
 * a QString. register_ expects an object holding the token, the others a bare JSON string; any
 * other shape throws JsonFormatError. The operations also differ in which access token they send.
 */
#include "features/authentication/data/authentication_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::authentication {

namespace {

using AuthJson = nlohmann::ordered_json;

// The type is checked before the conversion, so a wrong answer is reported with the operation's
// name instead of as a type error of the JSON library. A null answer to an OTP check gives
// "verifyRegisterOtp: the answer is not a text".
QString authDataText(const AuthJson &data, const char *operation)
{
    if (!data.is_string())
        throw json::JsonFormatError(std::string(operation) + ": the answer is not a text");
    return QString::fromStdString(data.get<std::string>());
}

} // namespace

AuthenticationApiServiceImpl::AuthenticationApiServiceImpl()
    : AuthenticationApiServiceImpl(Config::baseUrl(), QStringLiteral("ekyc/"))
{}

AuthenticationApiServiceImpl::AuthenticationApiServiceImpl(QString baseUrl, QString pathPrefix)
    : m_baseUrl(std::move(baseUrl)), m_pathPrefix(std::move(pathPrefix))
{}

// Joins the parts without adding separators, so the prefix must end with "/" and the path must not
// start with one: "ekyc/" and "users" give "ekyc/users" after the base address.
QString AuthenticationApiServiceImpl::urlWithoutVersion(const QString &path) const
{
    return m_baseUrl + m_pathPrefix + path;
}

QCoro::Task<QString> AuthenticationApiServiceImpl::register_(QString email, QString password)
{
    AuthJson body = AuthJson::object();
    body["email"] = email.toStdString();
    body["password"] = password.toStdString();
    // The account does not exist yet, so the request is marked as needing no access token.
    APIInput input(urlWithoutVersion(QStringLiteral("users")), HTTPMethodAPI::post,
                   {.body = std::move(body), .requireAccessToken = false});
    const AuthJson data = co_await ApiManagerV2::shared().request(std::move(input));
    // Checked before the field is read, so that a list or a bare text is reported as a failure of
    // this operation.
    if (!data.is_object())
        throw json::JsonFormatError("register: the answer is not an object");
    co_return json::requireString(data, "custom_token");
}

QCoro::Task<QString> AuthenticationApiServiceImpl::signUpWithProvider(
    QString provider, QString providerToken, std::optional<QString> rawNonce, QString referralCode)
{
    AuthJson body = AuthJson::object();
    // The code is sent in every case; an empty one travels as an empty string and the field is not
    // left out.
    body["referral_code"] = referralCode.toStdString();
    APIInput::Headers headers{{QStringLiteral("Provider"), provider}};
    if (rawNonce)
        headers.append({QStringLiteral("Raw-Nonce"), *rawNonce});
    APIInput input(urlWithoutVersion(QStringLiteral("user/register-providers")),
                   HTTPMethodAPI::post,
                   {.body = std::move(body),
                    .customHeaders = std::move(headers),
                    .accessToken = providerToken});
    const AuthJson data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return authDataText(data, "signUpWithProvider");
}

QCoro::Task<QString> AuthenticationApiServiceImpl::verifyRegisterOtp(QString otpToken, QString code)
{
    AuthJson body = AuthJson::object();
    // Sent as text, not as a number, so leading zeros survive: "012345" arrives as "012345".
    body["otp"] = code.toStdString();
    APIInput input(urlWithoutVersion(QStringLiteral("users/email-verification-otps")),
                   HTTPMethodAPI::put, {.body = std::move(body), .accessToken = otpToken});
    const AuthJson data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return authDataText(data, "verifyRegisterOtp");
}

QCoro::Task<QString> AuthenticationApiServiceImpl::verifyReferralCode(QString code)
{
    AuthJson body = AuthJson::object();
    body["referral_code"] = code.toStdString();
    // Sets no token option, unlike register_, which turns the token off, and verifyRegisterOtp,
    // which passes its own.
    APIInput input(urlWithoutVersion(QStringLiteral("users/referral-codes")), HTTPMethodAPI::post,
                   {.body = std::move(body)});
    const AuthJson data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return authDataText(data, "verifyReferralCode");
}

} // namespace tovra::authentication
