/*
 * Declares one use case for requesting an e-mail code and one for verifying it, both thin layers
 * over the same service, which they borrow.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/account/data/email_otp_models.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra::ekyc {

class EmailOtpApiService;

class SendEmailOtpUseCase
{
public:
    /// `service` is owned by the identity container and outlives the use case.
    explicit SendEmailOtpUseCase(EmailOtpApiService *service);
    // Virtual together with call, so a subclass can stand in and still be deleted through this
    // type.
    virtual ~SendEmailOtpUseCase() = default;

    [[nodiscard]] virtual QCoro::Task<account::RequestOTPResponse>
    call(std::optional<account::RequestOtpParams> params);

private:
    EmailOtpApiService *m_service;
};

// The pointer parameter selects this overload, which links the class to PerRequest.
PerRequest registryKind(const SendEmailOtpUseCase *);

class VerifyEmailOtpUseCase
{
public:
    explicit VerifyEmailOtpUseCase(EmailOtpApiService *service);
    virtual ~VerifyEmailOtpUseCase() = default;

    /// Completes with the confirmation token.
    [[nodiscard]] virtual QCoro::Task<QString> call(std::optional<account::VerifyEmailOtpDto> dto);

private:
    // Borrowed as in SendEmailOtpUseCase, so the service has to outlive this object.
    EmailOtpApiService *m_service;
};

PerRequest registryKind(const VerifyEmailOtpUseCase *);

} // namespace tovra::ekyc
