#pragma once

#include "features/totp/data/totp_response.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace tovra::totp {

class TotpRepository;

/// Base of the Smart OTP use cases: each holds the repository and adds nothing on the way.
class TotpUseCaseBase
{
public:
    explicit TotpUseCaseBase(std::shared_ptr<TotpRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~TotpUseCaseBase() = default;

protected:
    std::shared_ptr<TotpRepository> m_repository;
};

class CheckRegistrationUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    [[nodiscard]] virtual QCoro::Task<TotpResponse> call(QString deviceId);
};

class TotpRegisterUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> call(QString emailOtp,
                                                                   QString pinHash);
};

class TotpVerifyUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> call(QString otp,
                                                                   bool isFirst = false);
};

class TotpVerifyPinUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    [[nodiscard]] virtual QCoro::Task<bool> call(QString pinHash);
};

class TotpBlockUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    [[nodiscard]] virtual QCoro::Task<> call();
};

} // namespace tovra::totp
