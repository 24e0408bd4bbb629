/*
 * Gives callers one small class per money operation: deposits, withdrawals and dividends. Each
 * class takes sole ownership of a repository at construction and exposes a single virtual call
 * that passes its arguments on and returns a task. The classes share no state, since each object
 * holds its own repository. Next to each class stands a registryKind overload that ties it to the
 * PerRequest kind.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/deposit_withdraw/domain/dw_repositories.h"

#include <QCoroTask>

#include <memory>

namespace tovra::deposit_withdraw {

// One operation each over the repository; errors pass through unchanged.

class DwCreateDeposit9PayRequestUseCase
{
public:
    // The repository must not be null, as call dereferences it without a check. Being explicit,
    // the constructor does not turn a repository pointer silently into a use case.
    explicit DwCreateDeposit9PayRequestUseCase(
        std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    // Virtual, so that a subclass overriding call can be deleted through this type. Together with
    // the unique_ptr member, the declared destructor leaves the class neither copyable nor
    // movable; hold it by pointer.
    virtual ~DwCreateDeposit9PayRequestUseCase() = default;
    /// `requestId` is the user's confirmation, the same across its retries.
    [[nodiscard]] virtual QCoro::Task<Deposit9Pay> call(qint64 amount, QString requestId);

private:
    // Destroyed together with the use case, so keep the use case until its task has finished: the
    // task may still be using the repository.
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

// The argument's type alone selects the overload, so no live object is needed. It sits in the
// class's own namespace so that an unqualified call finds it by argument-dependent lookup.
PerRequest registryKind(const DwCreateDeposit9PayRequestUseCase *);

class DwGetDepositDetailUseCase
{
public:
    explicit DwGetDepositDetailUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetDepositDetailUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<DepositDetail> call(qint64 id);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwGetDepositDetailUseCase *);

class DwCancelDepositRequestUseCase
{
public:
    explicit DwCancelDepositRequestUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwCancelDepositRequestUseCase() = default;
    // The task carries no value: completing normally is the only sign of success, and a failure
    // arrives as an exception when it is awaited.
    [[nodiscard]] virtual QCoro::Task<> call(qint64 id);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwCancelDepositRequestUseCase *);

class DwGetDepositOrdersUseCase
{
public:
    explicit DwGetDepositOrdersUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetDepositOrdersUseCase() = default;
    // The dto is taken by value, so the caller's own copy cannot change under the request.
    [[nodiscard]] virtual QCoro::Task<DepositOrdersResponse> call(GetDepositOrdersDto dto);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwGetDepositOrdersUseCase *);

class DwCreateWithdrawRequestUseCase
{
public:
    explicit DwCreateWithdrawRequestUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwCreateWithdrawRequestUseCase() = default;
    // Moves the token and request id out of its parameter. A caller that may retry should pass a
    // copy of the dto and keep the original, so that the same requestId can be sent again.
    [[nodiscard]] virtual QCoro::Task<WithdrawDetail> call(CreateWithdrawRequestDto dto);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwCreateWithdrawRequestUseCase *);

class DwGetWithdrawDetailUseCase
{
public:
    explicit DwGetWithdrawDetailUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetWithdrawDetailUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<WithdrawDetail> call(qint64 id);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwGetWithdrawDetailUseCase *);

class DwCancelWithdrawRequestUseCase
{
public:
    explicit DwCancelWithdrawRequestUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwCancelWithdrawRequestUseCase() = default;
    // As with cancelling a deposit, the result says nothing about the order's new state; read it
    // again with DwGetWithdrawDetailUseCase if that is needed.
    [[nodiscard]] virtual QCoro::Task<> call(qint64 id);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwCancelWithdrawRequestUseCase *);

class DwGetWithdrawalOrdersUseCase
{
public:
    explicit DwGetWithdrawalOrdersUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetWithdrawalOrdersUseCase() = default;
    // A dto without a status passes on an empty optional instead of a chosen status; its page
    // starts at 1 unless set.
    [[nodiscard]] virtual QCoro::Task<WithdrawalOrdersResponse> call(GetWithdrawalOrdersDto dto);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwGetWithdrawalOrdersUseCase *);

class DwGetDividendsUseCase
{
public:
    explicit DwGetDividendsUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetDividendsUseCase() = default;
    // Takes no filter or page, so any selection by type or status is up to the caller.
    [[nodiscard]] virtual QCoro::Task<QList<Dividend>> call();

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const DwGetDividendsUseCase *);

class RegisterPurchaseRightUseCase
{
public:
    explicit RegisterPurchaseRightUseCase(std::unique_ptr<DwDepositWithdrawRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~RegisterPurchaseRightUseCase() = default;
    // Answers with a Dividend of its own; a copy the caller already holds is not updated.
    [[nodiscard]] virtual QCoro::Task<Dividend> call(PurchaseRightDto dto);

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

PerRequest registryKind(const RegisterPurchaseRightUseCase *);

} // namespace tovra::deposit_withdraw
