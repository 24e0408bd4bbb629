/*
 * Forwards the two e-mail code requests to the service, so callers depend on a use case and not on
 * the client.
 */
#include "features/ekyc/email_otp/domain/email_otp_use_cases.h"

#include "features/ekyc/email_otp/data/email_otp_api_service.h"

namespace tovra::ekyc {

SendEmailOtpUseCase::SendEmailOtpUseCase(EmailOtpApiService *service) : m_service(service) {}

QCoro::Task<account::RequestOTPResponse>
SendEmailOtpUseCase::call(std::optional<account::RequestOtpParams> params)
{
    // The service is used without a null check, so the constructor must be given a real one.
    co_return co_await m_service->sendEmailOtp(std::move(params));
}

VerifyEmailOtpUseCase::VerifyEmailOtpUseCase(EmailOtpApiService *service) : m_service(service) {}

QCoro::Task<QString> VerifyEmailOtpUseCase::call(std::optional<account::VerifyEmailOtpDto> dto)
{
    co_return co_await m_service->verifyEmailOtp(std::move(dto));
}

} // namespace tovra::ekyc
