/*
 * Passes each Smart OTP request on to the backend service and hands the answer back as it came.
 * Nothing is cached, retried or translated here, so an exception from the service reaches the
 * awaiting caller.
 */
#include "features/totp/data/totp_repository.h"

#include "features/totp/data/totp_api_service.h"

#include <nlohmann/json.hpp>

namespace tovra::totp {

TotpRepositoryImpl::TotpRepositoryImpl(std::shared_ptr<TotpApiService> service)
    : m_service(std::move(service))
{}

// The parameter is taken by value and lives in the coroutine frame, so it can be moved on.
QCoro::Task<TotpResponse> TotpRepositoryImpl::checkRegistration(QString deviceId)
{
    co_return co_await m_service->checkRegistration(std::move(deviceId));
}

QCoro::Task<std::optional<QString>> TotpRepositoryImpl::totpRegister(QString emailOtp,
                                                                     QString pinHash)
{
    co_return co_await m_service->totpRegister(std::move(emailOtp), std::move(pinHash));
}

QCoro::Task<nlohmann::ordered_json> TotpRepositoryImpl::verifyTotp(QString otp, bool isFirst)
{
    co_return co_await m_service->verifyTotp(std::move(otp), isFirst);
}

QCoro::Task<bool> TotpRepositoryImpl::verifyPin(QString pinHash)
{
    co_return co_await m_service->verifyPin(std::move(pinHash));
}

QCoro::Task<> TotpRepositoryImpl::blockPinCode()
{
    co_await m_service->blockPinCode();
}

} // namespace tovra::totp
