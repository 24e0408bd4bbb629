/*
 * Declares the backend operations for deposits, withdrawals and dividends as an abstract service,
 * together with the implementation that sends them over HTTP. Callers depend on the abstract
 * class, so another implementation can take its place. Every operation returns a task whose
 * result, or exception, arrives when it is awaited. Text and dates are passed by value because a
 * coroutine may outlive the caller's arguments.
 */
#pragma once

#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>

#include <optional>

namespace tovra::deposit_withdraw {

/// Deposits, withdrawals and corporate actions at the backend; errors are the backend client's
/// exceptions, an unreadable answer a reader's error.
class DwDepositWithdrawApiService
{
public:
    // Virtual so that an implementation held through a pointer to this interface is destroyed
    // completely.
    virtual ~DwDepositWithdrawApiService() = default;

    // The money actions carry the user's action id as "Idempotency-Key".
    [[nodiscard]] virtual QCoro::Task<Deposit9Pay> createDeposit9PayRequest(qint64 amount,
                                                                            QString requestId) = 0;
    [[nodiscard]] virtual QCoro::Task<DepositDetail> getDepositDetail(qint64 id) = 0;
    // Yields no value: a normal end means the backend took the request, a refusal arrives as an
    // exception. The order's new state has to be read separately, for instance with
    // `getDepositDetail`.
    [[nodiscard]] virtual QCoro::Task<> cancelDepositRequest(qint64 id) = 0;
    // An empty `status` leaves the filter out of the query and so does not limit the orders by
    // state. The period runs from `from` to `to`, which stand on either side of the page and
    // status arguments and are easily swapped.
    [[nodiscard]] virtual QCoro::Task<DepositOrdersResponse>
    getDepositOrders(QDateTime from, int page, std::optional<DepositStatus> status,
                     QDateTime to) = 0;
    // An answer that is not a JSON boolean is an error, not false.
    [[nodiscard]] virtual QCoro::Task<bool> checkFirstDepositComplete() = 0;

    /// Sent with `token` in place of the user's ID token.
    [[nodiscard]] virtual QCoro::Task<WithdrawDetail>
    createWithdrawRequest(qint64 accountId, qint64 amount, QString token, QString requestId) = 0;
    [[nodiscard]] virtual QCoro::Task<WithdrawDetail> getWithdrawDetail(qint64 id) = 0;
    [[nodiscard]] virtual QCoro::Task<> cancelWithdrawRequest(qint64 id) = 0;
    // Pages and filters like `getDepositOrders`, but with the withdrawal's own status type, so the
    // two kinds of status cannot be mixed up.
    [[nodiscard]] virtual QCoro::Task<WithdrawalOrdersResponse>
    getWithdrawalOrders(QDateTime from, int page, std::optional<WithdrawStatus> status,
                        QDateTime to) = 0;

    /// The first page of at most 100 records.
    [[nodiscard]] virtual QCoro::Task<QList<Dividend>> getDividends() = 0;
    // `id` is the text id of a dividend record, and `shares` may be fractional. Counts as a money
    // action, so a repeated attempt at the same action should keep its `requestId`.
    [[nodiscard]] virtual QCoro::Task<Dividend> registerPurchaseRight(QString id, double shares,
                                                                      QString requestId) = 0;
};

// Holds nothing but two address parts that do not change after construction, so calls share no
// mutable state and may overlap.
class DwDepositWithdrawApiServiceImpl final : public DwDepositWithdrawApiService
{
public:
    DwDepositWithdrawApiServiceImpl(QString baseUrl, QString prefix);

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
    [[nodiscard]] QCoro::Task<Dividend> registerPurchaseRight(QString id, double shares,
                                                              QString requestId) override;

private:
    [[nodiscard]] QString versioned(const QString &path) const;
    // Leaves out both prefix and version; the path must not begin with a slash if the base address
    // already ends with one.
    [[nodiscard]] QString plain(const QString &path) const { return m_baseUrl + path; }

    // Ends with a slash, as does the prefix, since the paths are joined by plain concatenation.
    QString m_baseUrl;
    QString m_prefix;
};

} // namespace tovra::deposit_withdraw
