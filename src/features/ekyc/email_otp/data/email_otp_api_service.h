#pragma once

#include "features/account/data/email_otp_models.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra::ekyc {

/// The two backend calls of the e-mail code confirmation.
class EmailOtpApiService
{
public:
    virtual ~EmailOtpApiService() = default;

    [[nodiscard]] virtual QCoro::Task<account::RequestOTPResponse>
    sendEmailOtp(std::optional<account::RequestOtpParams> params) = 0;
    /// Completes with the confirmation token.
    [[nodiscard]] virtual QCoro::Task<QString>
    verifyEmailOtp(std::optional<account::VerifyEmailOtpDto> dto) = 0;
};

/// Sends them through the one backend client to `Config::baseUrl()` + "ekyc/v1/".
class EmailOtpApiServiceImpl final : public EmailOtpApiService
{
public:
    [[nodiscard]] QCoro::Task<account::RequestOTPResponse>
    sendEmailOtp(std::optional<account::RequestOtpParams> params) override;
    [[nodiscard]] QCoro::Task<QString>
    verifyEmailOtp(std::optional<account::VerifyEmailOtpDto> dto) override;
};

} // namespace tovra::ekyc
