/*
 * Gives each bank account operation its own class over a repository it owns, and groups these
 * classes behind two interfaces, one for the account list and one for an account's detail. A page
 * asks the container for the interface; the Impl class behind it owns its use cases and forwards
 * each call to one of them. The registryKind declarations state for each requested type, by
 * overload on its pointer, that it is of the PerRequest kind.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/deposit_withdraw/domain/dw_repositories.h"

#include <QCoroTask>

#include <memory>

namespace tovra::deposit_withdraw {

// One operation each over the repository; errors pass through unchanged.

class DwGetListUserAccountUseCase
{
public:
    // Takes sole ownership. The pointer must not be null, because call() dereferences it without a
    // check.
    explicit DwGetListUserAccountUseCase(std::unique_ptr<DwAccountRepository> repository)
        : m_repository(std::move(repository))
    {}
    // Virtual because UserAccountUseCasesImpl holds this class through a unique_ptr that may point
    // to a subclass.
    virtual ~DwGetListUserAccountUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<QList<AccountBackend>> call();

private:
    std::unique_ptr<DwAccountRepository> m_repository;
};

// Chosen by the pointer type of the argument; the answer lies in the return type.
PerRequest registryKind(const DwGetListUserAccountUseCase *);

class DwGetStreamListUserAccountUseCase
{
public:
    explicit DwGetStreamListUserAccountUseCase(std::unique_ptr<DwAccountRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetStreamListUserAccountUseCase() = default;
    // Returns a stream and not a task, so a listener can receive more than one list over time.
    [[nodiscard]] virtual rx::Stream<QList<AccountBackend>> call();

private:
    std::unique_ptr<DwAccountRepository> m_repository;
};

PerRequest registryKind(const DwGetStreamListUserAccountUseCase *);

class DwGetAccountDetailUseCase
{
public:
    explicit DwGetAccountDetailUseCase(std::unique_ptr<DwAccountRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwGetAccountDetailUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<AccountBackend> call(qint64 id);

private:
    std::unique_ptr<DwAccountRepository> m_repository;
};

PerRequest registryKind(const DwGetAccountDetailUseCase *);

class DwCreateUserAccountUseCase
{
public:
    explicit DwCreateUserAccountUseCase(std::unique_ptr<DwAccountRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwCreateUserAccountUseCase() = default;
    // The dto is taken by value so that its strings can be moved on to the repository; a caller
    // that is done with it can move it in.
    [[nodiscard]] virtual QCoro::Task<> call(CreateUserAccountDto dto);

private:
    std::unique_ptr<DwAccountRepository> m_repository;
};

PerRequest registryKind(const DwCreateUserAccountUseCase *);

class DwDeleteAccountUseCase
{
public:
    explicit DwDeleteAccountUseCase(std::unique_ptr<DwAccountRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~DwDeleteAccountUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<> call(qint64 id);

private:
    std::unique_ptr<DwAccountRepository> m_repository;
};

PerRequest registryKind(const DwDeleteAccountUseCase *);

/// What the account list needs.
class UserAccountUseCases
{
public:
    // Needed because a page's holder owns the implementation through this interface.
    virtual ~UserAccountUseCases() = default;
    [[nodiscard]] virtual QCoro::Task<QList<AccountBackend>> getListUserAccount() = 0;
    [[nodiscard]] virtual rx::Stream<QList<AccountBackend>> getListUserAccountStream() = 0;
};

// Declared for the interface and not for the Impl class, since the interface is the type that
// pages request.
PerRequest registryKind(const UserAccountUseCases *);

class UserAccountUseCasesImpl final : public UserAccountUseCases
{
public:
    // The two use cases each own a separate repository object. Anything the stream is to share
    // with the list call, such as a cached list, therefore has to live below the repositories.
    UserAccountUseCasesImpl(std::unique_ptr<DwGetListUserAccountUseCase> list,
                            std::unique_ptr<DwGetStreamListUserAccountUseCase> stream)
        : m_list(std::move(list)), m_stream(std::move(stream))
    {}
    [[nodiscard]] QCoro::Task<QList<AccountBackend>> getListUserAccount() override
    {
        return m_list->call();
    }
    [[nodiscard]] rx::Stream<QList<AccountBackend>> getListUserAccountStream() override
    {
        return m_stream->call();
    }

private:
    std::unique_ptr<DwGetListUserAccountUseCase> m_list;
    std::unique_ptr<DwGetStreamListUserAccountUseCase> m_stream;
};

/// What one account's detail needs.
class AccountDetailUseCases
{
public:
    virtual ~AccountDetailUseCases() = default;
    // Reads one account by the same id that deleteAccount() takes.
    [[nodiscard]] virtual QCoro::Task<AccountBackend> getAccount(qint64 id) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteAccount(qint64 id) = 0;
};

PerRequest registryKind(const AccountDetailUseCases *);

class AccountDetailUseCasesImpl final : public AccountDetailUseCases
{
public:
    // Both use cases must be non-null; the forwarding methods call through them unchecked. Each
    // one brings its own repository object.
    AccountDetailUseCasesImpl(std::unique_ptr<DwGetAccountDetailUseCase> detail,
                              std::unique_ptr<DwDeleteAccountUseCase> remove)
        : m_detail(std::move(detail)), m_delete(std::move(remove))
    {}
    [[nodiscard]] QCoro::Task<AccountBackend> getAccount(qint64 id) override
    {
        return m_detail->call(id);
    }
    [[nodiscard]] QCoro::Task<> deleteAccount(qint64 id) override { return m_delete->call(id); }

private:
    std::unique_ptr<DwGetAccountDetailUseCase> m_detail;
    std::unique_ptr<DwDeleteAccountUseCase> m_delete;
};

} // namespace tovra::deposit_withdraw
