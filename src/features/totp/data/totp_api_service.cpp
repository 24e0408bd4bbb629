/*
 * Makes the TOTP calls to the server: each method fills a small JSON body, posts it through the
 * shared API manager and checks or converts the data that comes back. All addresses grow from one
 * base fixed at construction. Methods that expect a certain JSON type throw on another one instead
 * of guessing a result.
 */
#include "features/totp/data/totp_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::totp {

namespace {

using TotpJson = nlohmann::ordered_json;

std::string totpStd(const QString &text)
{
    return text.toStdString();
}

// A `std::nullopt` body is passed on as absent, which differs from sending an empty object.
QCoro::Task<TotpJson> totpPost(QString url, std::optional<TotpJson> body)
{
    APIInput input(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    co_return co_await ApiManagerV2::shared().request(std::move(input));
}

} // namespace

// Parts are joined without adding a slash, so the configured base has to end in one: base, then
// "ekyc/", then "totp/verify".
TotpApiServiceImpl::TotpApiServiceImpl(std::function<QString()> deviceId)
    : m_baseUrl(Config::baseUrl() + QStringLiteral("ekyc/")), m_deviceId(std::move(deviceId))
{}

QString TotpApiServiceImpl::address(const QString &path) const
{
    return m_baseUrl + path;
}

QCoro::Task<TotpResponse> TotpApiServiceImpl::checkRegistration(QString deviceId)
{
    TotpJson body = TotpJson::object();
    body["device_id"] = totpStd(deviceId);
    const TotpJson data =
        co_await totpPost(address(QStringLiteral("totp/check/registration")), std::move(body));
    co_return TotpResponse::fromJson(data);
}

QCoro::Task<std::optional<QString>> TotpApiServiceImpl::totpRegister(QString emailOtp,
                                                                     QString pinHash)
{
    TotpJson body = TotpJson::object();
    body["email_otp"] = totpStd(emailOtp);
    body["pin"] = totpStd(pinHash);
    // The device id is asked for at call time, and without a provider an empty text is sent.
    // `checkRegistration` uses its argument instead.
    body["device_id"] = totpStd(m_deviceId ? m_deviceId() : QString());
    body["action"] = "register-totp-pin";
    const TotpJson data =
        co_await totpPost(address(QStringLiteral("totp/verify/registration")), std::move(body));
    // Null is a valid answer and becomes an empty optional; a number or an object throws, so a
    // caller can tell "no secret" from a malformed answer.
    if (data.is_null())
        co_return std::nullopt;
    if (!data.is_string())
        throw json::JsonFormatError("registration: the secret is not a text");
    co_return QString::fromStdString(data.get<std::string>());
}

QCoro::Task<TotpJson> TotpApiServiceImpl::verifyTotp(QString otp, bool isFirst)
{
    TotpJson body = TotpJson::object();
    body["otp"] = totpStd(otp);
    // The first check differs from later ones by its address alone; the body is the same.
    const QString path =
        isFirst ? QStringLiteral("totp/verify/first") : QStringLiteral("totp/verify");
    co_return co_await totpPost(address(path), std::move(body));
}

QCoro::Task<bool> TotpApiServiceImpl::verifyPin(QString pinHash)
{
    TotpJson body = TotpJson::object();
    body["pin"] = totpStd(pinHash);
    const TotpJson data =
        co_await totpPost(address(QStringLiteral("totp/verify/pin")), std::move(body));
    // Checked strictly, so a text such as "true" is an error and never counts as an accepted PIN.
    if (!data.is_boolean())
        throw json::JsonFormatError("PIN check: the answer is not a boolean");
    co_return data.get<bool>();
}

QCoro::Task<> TotpApiServiceImpl::blockPinCode()
{
    // Sends no body and ignores the returned data; a failure reaches the caller as an exception.
    co_await totpPost(address(QStringLiteral("totp/block")), std::nullopt);
}

} // namespace tovra::totp
