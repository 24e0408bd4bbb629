/*
 * Gives callers one small class per savings operation, each with a virtual call() over a
 * repository reference kept in the common base. The base either shares ownership of the repository
 * or borrows one from the caller, and the derived classes inherit both constructors without
 * knowing which was used. They hold no state of their own. The registryKind overloads tie each use
 * case to the PerRequest kind.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/domain/sv_product_profile.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace tovra::saving_product {

// A forward declaration is enough here: shared_ptr takes its deleter where the repository is made,
// and the calls through the reference are in the source file.
class SvProductRepository;

/// The base of the savings use cases: one operation over the feature's repository.
class SvProductUseCase
{
public:
    // The repository must not be null, as it is dereferenced while the object is being built.
    explicit SvProductUseCase(std::shared_ptr<SvProductRepository> repository)
        : m_owned(std::move(repository)), m_repository(*m_owned)
    {}
    /// Over a repository the caller keeps alive.
    explicit SvProductUseCase(SvProductRepository &repository) : m_repository(repository) {}
    // Virtual because call() can be overridden: a use case held by a pointer to its base type must
    // still be destroyed as what it is.
    virtual ~SvProductUseCase() = default;

private:
    // Must stay declared before m_repository: members are initialised in declaration order, and
    // the reference is bound from this pointer. It stays null when the caller owns the repository.
    std::shared_ptr<SvProductRepository> m_owned;

protected:
    // Refers to the same object in both cases, so derived classes use it without asking who owns
    // it.
    SvProductRepository &m_repository;
};

class SvGetAccountUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<SvProductProfile> call();
};

// The pointer parameter selects the overload by type and the return type carries the answer, so no
// use case object is needed.
PerRequest registryKind(const SvGetAccountUseCase *);

class SvProductActivatedAccountUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<SvProductProfile> call(SavingType type, QString requestId);
};

PerRequest registryKind(const SvProductActivatedAccountUseCase *);

class SvProductActionAccountUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<bool> call(QString id, SvProductStatus status);
};

PerRequest registryKind(const SvProductActionAccountUseCase *);

class SvGetTotalAccountUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<SvProductAccount> call();
};

PerRequest registryKind(const SvGetTotalAccountUseCase *);

class SvTimeCheckingUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<SvProductTimeChecking> call();
};

PerRequest registryKind(const SvTimeCheckingUseCase *);

class SvGetTransactionUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    // The default argument is taken from the static type at the call, so an override has to repeat
    // the same one.
    [[nodiscard]] virtual QCoro::Task<QList<SvProductTransaction>>
    call(std::optional<int> page = std::nullopt);
};

PerRequest registryKind(const SvGetTransactionUseCase *);

class SavingUpdateSettlementUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<> call(QString id, QString settlementType);
};

PerRequest registryKind(const SavingUpdateSettlementUseCase *);

/// GET "savings/account?plan_id=All"; the savings home, the registration and the portfolio.
class SavingGetProfileV2UseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<SavingProfileV2> call();
};

PerRequest registryKind(const SavingGetProfileV2UseCase *);

class SavingRegisterUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<> call(SavingFixedRequest request);
};

PerRequest registryKind(const SavingRegisterUseCase *);

// The nested SavingWithdrawParam is not the namespace's type of that name, which takes a contract
// and an amount to the confirmation page; inside this class the nested one is meant.
class SavingWithdrawEarlyUseCase : public SvProductUseCase
{
public:
    /// The confirmation token, the contract and the amount.
    struct SavingWithdrawParam
    {
        QString token;
        QString id;
        qint64 amount = 0;
        /// The id of the user's confirmation, the same across its retries.
        QString requestId;
    };

    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<> call(SavingWithdrawParam param);
};

PerRequest registryKind(const SavingWithdrawEarlyUseCase *);

class SavingGetFixedTransactionsUseCase : public SvProductUseCase
{
public:
    using SvProductUseCase::SvProductUseCase;
    [[nodiscard]] virtual QCoro::Task<QList<SavingFixedTransaction>> call(int page);
};

PerRequest registryKind(const SavingGetFixedTransactionsUseCase *);

} // namespace tovra::saving_product
