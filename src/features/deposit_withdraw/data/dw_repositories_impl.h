/*
 * Declares the repositories through which the domain layer reaches accounts, banks and money
 * orders without knowing the API services. Each one implements a domain interface and holds a
 * reference to one service, to which it hands its calls. The services hold the state, so
 * repositories are cheap to create and several may share a service.
 */
#pragma once

#include "features/deposit_withdraw/domain/dw_repositories.h"

namespace tovra::deposit_withdraw {

// Forward declarations are enough because only references are stored; users of this header are not
// tied to the service headers.
class DwAccountApiService;
class DwBankApiService;
class DwDepositWithdrawApiService;

class DwAccountRepositoryImpl final : public DwAccountRepository
{
public:
    // Explicit, so a service is not silently converted into a repository. The reference is kept,
    // not a copy of the service.
    explicit DwAccountRepositoryImpl(DwAccountApiService &service) : m_service(service) {}
    [[nodiscard]] QCoro::Task<QList<AccountBackend>> getListUserAccount() override;
    [[nodiscard]] rx::Stream<QList<AccountBackend>> getListUserAccountStream() override;
    [[nodiscard]] QCoro::Task<AccountBackend> getAccount(qint64 id) override;
    [[nodiscard]] QCoro::Task<> createUserAccount(QString name, QString number,
                                                  qint64 bankId) override;
    [[nodiscard]] QCoro::Task<> deleteAccount(qint64 id) override;

private:
    // Not owned: the service must outlive the calls made on this object. As a reference it cannot
    // be null or be pointed at another service, so after a service is replaced a new repository is
    // needed.
    DwAccountApiService &m_service;
};

// Holds no bank list of its own; each call leads to a new request.
class DwBankRepositoryImpl final : public DwBankRepository
{
public:
    explicit DwBankRepositoryImpl(DwBankApiService &service) : m_service(service) {}
    [[nodiscard]] QCoro::Task<QList<BankBackend>> getListAllBank() override;

private:
    DwBankApiService &m_service;
};

// Covers deposits, withdrawals and dividends in one class because a single service provides them.
class DwDepositWithdrawRepositoryImpl final : public DwDepositWithdrawRepository
{
public:
    explicit DwDepositWithdrawRepositoryImpl(DwDepositWithdrawApiService &service)
        : m_service(service)
    {}
    [[nodiscard]] QCoro::Task<Deposit9Pay> createDeposit9PayRequest(qint64 amount,
                                                                    QString requestId) override;
    [[nodiscard]] QCoro::Task<DepositDetail> getDepositDetail(qint64 id) override;
    [[nodiscard]] QCoro::Task<> cancelDepositRequest(qint64 id) override;
    [[nodiscard]] QCoro::Task<DepositOrdersResponse>
    getDepositOrders(QDateTime from, int page, std::optional<DepositStatus> status,
                     QDateTime to) override;
    [[nodiscard]] QCoro::Task<bool> checkFirstDepositComplete() override;
    [[nodiscard]] QCoro::Task<WithdrawDetail> createWithdrawRequest(qint64 accountId, qint64 amount,
                                                                    QString token,
                                                                    QString requestId) override;
    [[nodiscard]] QCoro::Task<WithdrawDetail> getWithdrawDetail(qint64 id) override;
    [[nodiscard]] QCoro::Task<> cancelWithdrawRequest(qint64 id) override;
    [[nodiscard]] QCoro::Task<WithdrawalOrdersResponse>
    getWithdrawalOrders(QDateTime from, int page, std::optional<WithdrawStatus> status,
                        QDateTime to) override;
    [[nodiscard]] QCoro::Task<QList<Dividend>> getDividends() override;
    // The id and request id are both text, with the share count between them keeping the two from
    // being swapped unnoticed.
    [[nodiscard]] QCoro::Task<Dividend> registerPurchaseRight(QString id, double shares,
                                                              QString requestId) override;

private:
    // Borrowed under the same rule as the account repository's service: it has to stay alive while
    // calls are made.
    DwDepositWithdrawApiService &m_service;
};

} // namespace tovra::deposit_withdraw
