/*
 * Implements the domain's repository interfaces by passing every call to the matching API service.
 * Control goes from a use case through a repository to the service, and the service's task comes
 * straight back to the caller. The repositories add no caching, error handling or conversion, so
 * results and exceptions are exactly those of the service.
 */
#include "features/deposit_withdraw/data/dw_repositories_impl.h"

#include "features/deposit_withdraw/data/dw_account_api_service.h"
#include "features/deposit_withdraw/data/dw_bank_api_service.h"
#include "features/deposit_withdraw/data/dw_deposit_withdraw_api_service.h"

namespace tovra::deposit_withdraw {

// Plain forwarding: the service's task is handed back, so nothing here suspends.

QCoro::Task<QList<AccountBackend>> DwAccountRepositoryImpl::getListUserAccount()
{
    // As an ordinary function and not a coroutine, this touches `m_service` only before it
    // returns. The task does not refer to the repository, which may therefore be gone while the
    // request is still running. Adding a `co_await` here would end that independence.
    return m_service.getListUserAccount();
}
rx::Stream<QList<AccountBackend>> DwAccountRepositoryImpl::getListUserAccountStream()
{
    // Subscribers share the service's subject, not one per repository, so a list fetched through
    // one repository instance also reaches streams obtained through another.
    return m_service.getListUserAccountStream();
}
QCoro::Task<AccountBackend> DwAccountRepositoryImpl::getAccount(qint64 id)
{
    return m_service.getAccount(id);
}
QCoro::Task<> DwAccountRepositoryImpl::createUserAccount(QString name, QString number,
                                                         qint64 bankId)
{
    // The texts were taken by value and are moved on, which spares a copy; they are empty or
    // unspecified afterwards and must not be used again.
    return m_service.createUserAccount(std::move(name), std::move(number), bankId);
}
QCoro::Task<> DwAccountRepositoryImpl::deleteAccount(qint64 id)
{
    // The task ends once the backend has accepted; the shared list follows later through the
    // stream.
    return m_service.deleteAccount(id);
}

QCoro::Task<QList<BankBackend>> DwBankRepositoryImpl::getListAllBank()
{
    return m_service.getListAllBank();
}

QCoro::Task<Deposit9Pay>
DwDepositWithdrawRepositoryImpl::createDeposit9PayRequest(qint64 amount, QString requestId)
{
    // The request id must pass through unchanged, since it identifies the user's action to the
    // backend.
    return m_service.createDeposit9PayRequest(amount, std::move(requestId));
}
QCoro::Task<DepositDetail> DwDepositWithdrawRepositoryImpl::getDepositDetail(qint64 id)
{
    return m_service.getDepositDetail(id);
}
QCoro::Task<> DwDepositWithdrawRepositoryImpl::cancelDepositRequest(qint64 id)
{
    return m_service.cancelDepositRequest(id);
}
QCoro::Task<DepositOrdersResponse>
DwDepositWithdrawRepositoryImpl::getDepositOrders(QDateTime from, int page,
                                                  std::optional<DepositStatus> status, QDateTime to)
{
    // The argument order is the same in the interface, here and in the service: start, page,
    // status, end. Both dates have the same type, so the compiler would not notice a swap.
    return m_service.getDepositOrders(std::move(from), page, status, std::move(to));
}
QCoro::Task<bool> DwDepositWithdrawRepositoryImpl::checkFirstDepositComplete()
{
    return m_service.checkFirstDepositComplete();
}
QCoro::Task<WithdrawDetail>
DwDepositWithdrawRepositoryImpl::createWithdrawRequest(qint64 accountId, qint64 amount,
                                                       QString token, QString requestId)
{
    // Both strings are `QString` too, so the order token first, request id second has to be kept
    // by hand.
    return m_service.createWithdrawRequest(accountId, amount, std::move(token),
                                           std::move(requestId));
}
QCoro::Task<WithdrawDetail> DwDepositWithdrawRepositoryImpl::getWithdrawDetail(qint64 id)
{
    return m_service.getWithdrawDetail(id);
}
QCoro::Task<> DwDepositWithdrawRepositoryImpl::cancelWithdrawRequest(qint64 id)
{
    return m_service.cancelWithdrawRequest(id);
}
QCoro::Task<WithdrawalOrdersResponse> DwDepositWithdrawRepositoryImpl::getWithdrawalOrders(
    QDateTime from, int page, std::optional<WithdrawStatus> status, QDateTime to)
{
    return m_service.getWithdrawalOrders(std::move(from), page, status, std::move(to));
}
QCoro::Task<QList<Dividend>> DwDepositWithdrawRepositoryImpl::getDividends()
{
    // Inherits the service's limit of one page with at most 100 records.
    return m_service.getDividends();
}
QCoro::Task<Dividend>
DwDepositWithdrawRepositoryImpl::registerPurchaseRight(QString id, double shares, QString requestId)
{
    return m_service.registerPurchaseRight(std::move(id), shares, std::move(requestId));
}

} // namespace tovra::deposit_withdraw
