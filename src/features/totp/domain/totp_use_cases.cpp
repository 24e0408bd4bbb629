/*
 * Carries each Smart OTP use case to the matching repository call and returns the answer
 * unchanged. Exceptions pass through to the awaiting caller.
 */
#include "features/totp/domain/totp_use_cases.h"

#include "features/totp/data/totp_repository.h"

#include <nlohmann/json.hpp>

namespace tovra::totp {

QCoro::Task<TotpResponse> CheckRegistrationUseCase::call(QString deviceId)
{
    co_return co_await m_repository->checkRegistration(std::move(deviceId));
}

QCoro::Task<std::optional<QString>> TotpRegisterUseCase::call(QString emailOtp, QString pinHash)
{
    co_return co_await m_repository->totpRegister(std::move(emailOtp), std::move(pinHash));
}

QCoro::Task<nlohmann::ordered_json> TotpVerifyUseCase::call(QString otp, bool isFirst)
{
    co_return co_await m_repository->verifyTotp(std::move(otp), isFirst);
}

QCoro::Task<bool> TotpVerifyPinUseCase::call(QString pinHash)
{
    co_return co_await m_repository->verifyPin(std::move(pinHash));
}

// Tells only the backend; the secret and PIN hash on the device are removed by
// TotpService::totpBlock.
QCoro::Task<> TotpBlockUseCase::call()
{
    co_await m_repository->blockPinCode();
}

} // namespace tovra::totp
