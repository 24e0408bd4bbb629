/*
 * Defines the interfaces through which the money feature reaches accounts, banks, deposits,
 * withdrawals and dividends. They are purely abstract, so the use cases depend on these signatures
 * and not on an implementation. Single answers come as QCoro tasks, and only the account list is
 * also offered as a stream. Texts and dates are taken by value, which lets a coroutine
 * implementation keep its own copies across a suspension.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/deposit_withdraw/domain/dw_account_records.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <QCoroTask>
#include <QList>

namespace tovra::deposit_withdraw {

// The money feature's repositories; each forwards to its backend service unchanged, errors
// included.

class DwAccountRepository
{
public:
    // Needed because owners hold implementations through the interface; deleting one without a
    // virtual destructor would be undefined.
    virtual ~DwAccountRepository() = default;
    [[nodiscard]] virtual QCoro::Task<QList<AccountBackend>> getListUserAccount() = 0;
    [[nodiscard]] virtual rx::Stream<QList<AccountBackend>> getListUserAccountStream() = 0;
    [[nodiscard]] virtual QCoro::Task<AccountBackend> getAccount(qint64 id) = 0;
    // Name and number are both texts, so a swapped pair compiles; keep to the order given here.
    [[nodiscard]] virtual QCoro::Task<> createUserAccount(QString name, QString number,
                                                          qint64 bankId) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteAccount(qint64 id) = 0;
};

PerRequest registryKind(const DwAccountRepository *);

class DwBankRepository
{
public:
    virtual ~DwBankRepository() = default;
    [[nodiscard]] virtual QCoro::Task<QList<BankBackend>> getListAllBank() = 0;
};

PerRequest registryKind(const DwBankRepository *);

class DwDepositWithdrawRepository
{
public:
    virtual ~DwDepositWithdrawRepository() = default;
    // The requestId must stay the same when the same confirmation is retried, and must be a new
    // one for a new confirmation.
    [[nodiscard]] virtual QCoro::Task<Deposit9Pay> createDeposit9PayRequest(qint64 amount,
                                                                            QString requestId) = 0;
    [[nodiscard]] virtual QCoro::Task<DepositDetail> getDepositDetail(qint64 id) = 0;
    [[nodiscard]] virtual QCoro::Task<> cancelDepositRequest(qint64 id) = 0;
    // The status is optional, and the period's start and end stand apart at the two ends of the
    // list; getWithdrawalOrders uses the same order.
    [[nodiscard]] virtual QCoro::Task<DepositOrdersResponse>
    getDepositOrders(QDateTime from, int page, std::optional<DepositStatus> status,
                     QDateTime to) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> checkFirstDepositComplete() = 0;
    // Two integers are followed by two texts, so the compiler catches no swap within either pair:
    // account before amount, token before request id.
    [[nodiscard]] virtual QCoro::Task<WithdrawDetail>
    createWithdrawRequest(qint64 accountId, qint64 amount, QString token, QString requestId) = 0;
    [[nodiscard]] virtual QCoro::Task<WithdrawDetail> getWithdrawDetail(qint64 id) = 0;
    [[nodiscard]] virtual QCoro::Task<> cancelWithdrawRequest(qint64 id) = 0;
    [[nodiscard]] virtual QCoro::Task<WithdrawalOrdersResponse>
    getWithdrawalOrders(QDateTime from, int page, std::optional<WithdrawStatus> status,
                        QDateTime to) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<Dividend>> getDividends() = 0;
    // The id is a text here, matching Dividend::id, unlike the integer ids of deposits and
    // withdrawals.
    [[nodiscard]] virtual QCoro::Task<Dividend> registerPurchaseRight(QString id, double shares,
                                                                      QString requestId) = 0;
};

PerRequest registryKind(const DwDepositWithdrawRepository *);

} // namespace tovra::deposit_withdraw
