/*
 * Posts the two e-mail code requests through the shared backend client and turns the JSON answers
 * into typed results. Failures reach the awaiting caller as exceptions.
 */
#include "features/ekyc/email_otp/data/email_otp_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

namespace {

// The configured address is read per request, as the other clients do: it can change at run time.
QString emailOtpUrl(QStringView tail)
{
    // Nothing is put between the parts, so the configured address has to end in a slash. The tail
    // "send/otp" gives a path ending in "ekyc/v1/user/email/send/otp".
    return Config::baseUrl() + QStringLiteral("ekyc/v1/user/email/") + tail;
}

} // namespace

QCoro::Task<account::RequestOTPResponse>
EmailOtpApiServiceImpl::sendEmailOtp(std::optional<account::RequestOtpParams> params)
{
    // Stays empty without params, which is a request with no body rather than one with an empty
    // object.
    std::optional<nlohmann::ordered_json> body;
    if (params)
        body = params->toMap();
    APIInput input(emailOtpUrl(u"send/otp"), HTTPMethodAPI::post, {.body = std::move(body)});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return account::RequestOTPResponse::fromJson(data);
}

QCoro::Task<QString>
EmailOtpApiServiceImpl::verifyEmailOtp(std::optional<account::VerifyEmailOtpDto> dto)
{
    std::optional<nlohmann::ordered_json> body;
    if (dto)
        body = dto->toMap();
    APIInput input(emailOtpUrl(u"verify/otp"), HTTPMethodAPI::post, {.body = std::move(body)});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(std::move(input));
    // A null, a number or an object is refused here, before the conversion to a string.
    if (!data.is_string())
        throw json::JsonFormatError("verify otp: the answer is no text");
    co_return QString::fromStdString(data.get<std::string>());
}

} // namespace tovra::ekyc
