#pragma once

#include "features/buysell/data/model/order_enums.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovra::account_activity {

using deposit_withdraw::DepositStatus;
using deposit_withdraw::WithdrawStatus;

/// The filter of the deposit tab (`isDeposit`) or of the withdraw tab; no status means all.
struct DepositWithdrawFilterDto
{
    bool isDeposit = true;
    std::optional<DepositStatus> depositStatus;
    std::optional<WithdrawStatus> withdrawStatus;
    /// First and last day of the range, UTC midnights.
    QDateTime from;
    QDateTime to;

    bool operator==(const DepositWithdrawFilterDto &) const = default;

    [[nodiscard]] DepositWithdrawFilterDto
    updateDepositStatus(std::optional<DepositStatus> status) const;
    [[nodiscard]] DepositWithdrawFilterDto
    updateWithdrawStatus(std::optional<WithdrawStatus> status) const;
    [[nodiscard]] DepositWithdrawFilterDto updateFrom(const QDateTime &date) const;
    [[nodiscard]] DepositWithdrawFilterDto updateTo(const QDateTime &date) const;
};

/// The filter of the cash-transaction tab; no symbol or kind means all.
struct TransactionFilterDto
{
    std::optional<QString> stockSymbol;
    std::optional<buysell::OrderBuySell> kind;
    QDateTime from;
    QDateTime to;

    bool operator==(const TransactionFilterDto &) const = default;

    [[nodiscard]] TransactionFilterDto updateStockSymbol(std::optional<QString> symbol) const;
    [[nodiscard]] TransactionFilterDto updateKind(std::optional<buysell::OrderBuySell> kind) const;
    [[nodiscard]] TransactionFilterDto updateFrom(const QDateTime &date) const;
    [[nodiscard]] TransactionFilterDto updateTo(const QDateTime &date) const;
};

/// The device's local date today, as a UTC midnight.
[[nodiscard]] QDateTime todayOnlyYearMonthDayUtc();
/// The UTC midnight of `date`'s year, month and day.
[[nodiscard]] QDateTime utcMidnight(const QDate &date);
/// Today minus 30 days.
[[nodiscard]] QDateTime dayFromDefault();
[[nodiscard]] DepositWithdrawFilterDto depositDefaultFilter();
[[nodiscard]] DepositWithdrawFilterDto withdrawDefaultFilter();
[[nodiscard]] TransactionFilterDto transactionDefaultFilter();

/// A range longer than 30 days, which the sheets refuse.
[[nodiscard]] bool isDurationLargerThanMaximum(const QDateTime &from, const QDateTime &to);

/// "DepositStatus.success", …, or "All" for none; likewise for the withdraw and order kinds.
[[nodiscard]] QString depositStatusEnumText(std::optional<DepositStatus> status);
[[nodiscard]] QString withdrawStatusEnumText(std::optional<WithdrawStatus> status);
[[nodiscard]] QString orderKindEnumText(std::optional<buysell::OrderBuySell> kind);

} // namespace tovra::account_activity
