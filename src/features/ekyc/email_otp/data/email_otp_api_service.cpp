#include "features/ekyc/email_otp/data/email_otp_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

EmailOtpApiServiceImpl::EmailOtpApiServiceImpl()
    : m_baseUrl(Config::baseUrl() + QStringLiteral("ekyc/v1/"))
{}

QCoro::Task<account::RequestOTPResponse>
EmailOtpApiServiceImpl::sendEmailOtp(std::optional<account::RequestOtpParams> params)
{
    std::optional<nlohmann::ordered_json> body;
    if (params)
        body = params->toMap();
    APIInput input(m_baseUrl + QStringLiteral("user/email/send/otp"), HTTPMethodAPI::post,
                   {.body = std::move(body)});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return account::RequestOTPResponse::fromJson(data);
}

QCoro::Task<QString>
EmailOtpApiServiceImpl::verifyEmailOtp(std::optional<account::VerifyEmailOtpDto> dto)
{
    std::optional<nlohmann::ordered_json> body;
    if (dto)
        body = dto->toMap();
    APIInput input(m_baseUrl + QStringLiteral("user/email/verify/otp"), HTTPMethodAPI::post,
                   {.body = std::move(body)});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(std::move(input));
    if (!data.is_string())
        throw json::JsonFormatError("verify otp: the answer is no text");
    co_return QString::fromStdString(data.get<std::string>());
}

} // namespace tovra::ekyc
