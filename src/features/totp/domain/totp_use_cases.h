/*
 * Gives each Smart OTP backend request a class with a single call method, on a shared base that
 * holds the repository. The classes inherit the base constructor, so each is built from a
 * repository pointer. The call methods are virtual, so a subclass can replace the request.
 */
#pragma once

#include "core/registry/per_request.h"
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

PerRequest registryKind(const CheckRegistrationUseCase *);

class TotpRegisterUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    // Takes the hash of the PIN, not the PIN itself.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> call(QString emailOtp,
                                                                   QString pinHash);
};

PerRequest registryKind(const TotpRegisterUseCase *);

class TotpVerifyUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    // isFirst decides the type of the answer, so callers must know which one they asked for. A
    // default argument follows the static type, so an override should repeat the same one.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json> call(QString otp,
                                                                   bool isFirst = false);
};

PerRequest registryKind(const TotpVerifyUseCase *);

class TotpVerifyPinUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    [[nodiscard]] virtual QCoro::Task<bool> call(QString pinHash);
};

PerRequest registryKind(const TotpVerifyPinUseCase *);

class TotpBlockUseCase : public TotpUseCaseBase
{
public:
    using TotpUseCaseBase::TotpUseCaseBase;
    // Leaves the device data alone, so a lock-out on both sides also needs TotpService::totpBlock.
    [[nodiscard]] virtual QCoro::Task<> call();
};

PerRequest registryKind(const TotpBlockUseCase *);

} // namespace tovra::totp
