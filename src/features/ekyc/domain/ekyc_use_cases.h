/*
 * Gives each identity operation its own injectable object over a shared repository. A base class
 * holds the repository, the derived classes expose one virtual call each, and the registryKind
 * declarations tie them to the registry's per-request kind. Three of them also implement the
 * generic CoreUseCase interface, whose operator() only leads to call.
 */
#pragma once

#include "core/bases/use_case.h"
#include "core/registry/per_request.h"
#include "features/ekyc/data/ekyc_user_repository.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace tovra::ekyc {

// One object per operation of the identity repository.

/// Holds the repository it was built with; the registry builds a new one for each use case.
class EkycRepositoryUseCase
{
public:
    // The pointer must not be null, as repository() dereferences it without a check. Derived
    // classes inherit this constructor.
    explicit EkycRepositoryUseCase(std::shared_ptr<EkycUserRepository> repository)
        : m_repository(std::move(repository))
    {}
    // Use cases are meant to be overridden, so deleting one through a base pointer has to reach
    // the derived part.
    virtual ~EkycRepositoryUseCase() = default;

protected:
    // Protected, so callers can reach the repository only through a use case's operation.
    [[nodiscard]] EkycUserRepository &repository() const { return *m_repository; }

private:
    // Keeps the repository alive as long as the use case, whoever else shares it.
    std::shared_ptr<EkycUserRepository> m_repository;
};

class EkycGetUserBackendUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] virtual QCoro::Task<account::UserBackend> call();
};

// The unused pointer parameter selects the overload by class. A derived pointer converts to its
// base, so a subclass without its own declaration matches this one.
PerRequest registryKind(const EkycGetUserBackendUseCase *);

class EkycGetStreamUserBackendUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    // Returns a stream to follow rather than a task with one answer.
    [[nodiscard]] virtual rx::Stream<account::UserBackend> call();
};

PerRequest registryKind(const EkycGetStreamUserBackendUseCase *);

class EkycCurrentUserBackendUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    /// At once, without a request.
    [[nodiscard]] virtual std::optional<account::UserBackend> call() const;
};

PerRequest registryKind(const EkycCurrentUserBackendUseCase *);

class EkycUpdateUserBackendUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    /// The record must be given.
    [[nodiscard]] virtual QCoro::Task<> call(std::optional<account::UserBackend> record);
};

PerRequest registryKind(const EkycUpdateUserBackendUseCase *);

class EkycConfirmCompleteUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    // Takes no argument and has no result; failure can show only as an exception.
    [[nodiscard]] virtual QCoro::Task<> call();
};

PerRequest registryKind(const EkycConfirmCompleteUseCase *);

class EkycSignContractUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    /// The answer's data.
    [[nodiscard]] virtual QCoro::Task<nlohmann::ordered_json>
    call(QString contractCode, std::optional<QString> savingNumber = std::nullopt);
};

PerRequest registryKind(const EkycSignContractUseCase *);

// Usable both directly and through the generic interface, with monostate standing for "no
// parameter".
class GetUserInfoUseCase : public EkycRepositoryUseCase,
                           public CoreUseCase<QCoro::Task<account::UserInfoV2>, std::monostate>
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    // The argument is ignored; it exists to match the interface.
    [[nodiscard]] QCoro::Task<account::UserInfoV2>
    operator()(std::optional<std::monostate> = {}) override
    {
        return call();
    }
    // Overriding this one changes operator() too, since that forwards here.
    [[nodiscard]] virtual QCoro::Task<account::UserInfoV2> call();
};

PerRequest registryKind(const GetUserInfoUseCase *);

class EkycGetAppConfigurationsUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] virtual QCoro::Task<account::AppConfigurations> call();
};

PerRequest registryKind(const EkycGetAppConfigurationsUseCase *);

class EkycChangeEmailUseCase : public EkycRepositoryUseCase,
                               public CoreUseCase<QCoro::Task<>, QString>
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    // The default is an absent e-mail, so calling this without an argument ends in the
    // invalid_argument thrown by call.
    [[nodiscard]] QCoro::Task<> operator()(std::optional<QString> email = {}) override
    {
        return call(std::move(email));
    }
    /// The e-mail must be given.
    [[nodiscard]] virtual QCoro::Task<> call(std::optional<QString> email);
};

PerRequest registryKind(const EkycChangeEmailUseCase *);

class EkycSendEmailOtpUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    /// The flag is not sent.
    [[nodiscard]] virtual QCoro::Task<account::RequestOTPResponse>
    call(std::optional<bool> flag = std::nullopt);
};

PerRequest registryKind(const EkycSendEmailOtpUseCase *);

class EkycVerifyEmailOtpUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    /// The code with its unique key; the dto must be given.
    [[nodiscard]] virtual QCoro::Task<QString> call(std::optional<account::VerifyEmailOtpDto> dto);
};

PerRequest registryKind(const EkycVerifyEmailOtpUseCase *);

// Both ways in, operator() and call, start the same deactivation, and neither takes a reason.
class EkycDeactivateAccountUseCase : public EkycRepositoryUseCase,
                                     public CoreUseCase<QCoro::Task<>, std::monostate>
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    [[nodiscard]] QCoro::Task<> operator()(std::optional<std::monostate> = {}) override
    {
        return call();
    }
    [[nodiscard]] virtual QCoro::Task<> call();
};

PerRequest registryKind(const EkycDeactivateAccountUseCase *);

// Not a CoreUseCase, unlike the deactivation above, so it is reachable only through call. An empty
// reason counts as given; an absent one throws before any request.
class EkycDeleteAccountUseCase : public EkycRepositoryUseCase
{
public:
    using EkycRepositoryUseCase::EkycRepositoryUseCase;
    /// The reason must be given; a refusal throws `DeleteAccountException`.
    [[nodiscard]] virtual QCoro::Task<> call(std::optional<QString> reason);
};

PerRequest registryKind(const EkycDeleteAccountUseCase *);

} // namespace tovra::ekyc
