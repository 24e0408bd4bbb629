#pragma once

#include "features/deposit_withdraw/domain/dw_account_records.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "features/deposit_withdraw/domain/dw_dividend_records.h"
#include "features/deposit_withdraw/domain/dw_withdraw_records.h"
#include "features/deposit_withdraw/domain/saving_withdraw_target.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::deposit_withdraw {

// The money feature's navigators, looked up in its container by other features too.

class DepositInputNavigator
{
public:
    virtual ~DepositInputNavigator() = default;
    /// The amount screen.
    virtual void start() = 0;
    /// The confirmation for an amount chosen elsewhere.
    virtual void toDepositPreOrder(qint64 amount) = 0;
};

class DepositPreOrderNavigator
{
public:
    virtual ~DepositPreOrderNavigator() = default;
    virtual void start(qint64 amount) = 0;
    virtual void toDepositInformation(const Deposit9Pay &order) = 0;
    /// Back to the order screen when the information closes.
    virtual void toDepositInformationFromBuySell(const Deposit9Pay &order) = 0;
};

class DepositInformationNavigator
{
public:
    virtual ~DepositInformationNavigator() = default;
    virtual void start(const Deposit9Pay &order) = 0;
    virtual void startInFastDeposit(const Deposit9Pay &order) = 0;
    virtual void toDepositGuide() = 0;
    virtual void pop() = 0;
};

class DepositDetailNavigator
{
public:
    virtual ~DepositDetailNavigator() = default;
    virtual void startNotRemove(const DepositDetail &order) = 0;
    virtual void pop() = 0;
};

/// What a fixed-term savings contract hands the withdraw screen: its amount and where the
/// amount goes instead of the ordinary confirmation.
struct SavingWithdrawSource
{
    qint64 savingsAmount = 0;
    std::shared_ptr<SavingWithdrawTarget> target;
};

class WithdrawInputNavigator
{
public:
    virtual ~WithdrawInputNavigator() = default;
    virtual void start() = 0;
    virtual void startFromsaving(SavingWithdrawSource contract) = 0;
    virtual void openWithdrawConfirm(qint64 amount) = 0;
    virtual void toSavingWithdrawConfirm(qint64 amount, const SavingWithdrawSource &contract) = 0;
    /// The condition sheet shown to a user without a bank account.
    virtual void showWithdrawCondition() = 0;
};

class WithdrawConfirmNavigator
{
public:
    virtual ~WithdrawConfirmNavigator() = default;
    virtual void start(qint64 amount) = 0;
    /// The e-mail code sheet; `onToken` runs only after a verified code.
    virtual void openVerifyOtp(std::function<void(QString token)> onToken) = 0;
    virtual void toWithdrawDetail(const WithdrawDetail &order) = 0;
    virtual void pop() = 0;
};

class WithdrawDetailNavigator
{
public:
    virtual ~WithdrawDetailNavigator() = default;
    /// Over the main tab bar, everything above it removed.
    virtual void start(const WithdrawDetail &order) = 0;
    virtual void startNotRemove(const WithdrawDetail &order) = 0;
    virtual void pop() = 0;
};

class UserAccountsNavigator
{
public:
    virtual ~UserAccountsNavigator() = default;
    virtual void start() = 0;
    virtual void toAccountDetail(qint64 id) = 0;
    virtual void toAddAcount() = 0;
    virtual void pop() = 0;
};

class AccountDetailNavigator
{
public:
    virtual ~AccountDetailNavigator() = default;
    virtual void start(qint64 id) = 0;
    virtual void pop() = 0;
};

class AddAcountNavigator
{
public:
    virtual ~AddAcountNavigator() = default;
    virtual void start(std::function<void()> onSuccess = {}) = 0;
    /// The bank chooser; `onChosen` runs only when a bank is tapped.
    virtual void openChooseBank(std::function<void(BankBackend)> onChosen) = 0;
    virtual void pop() = 0;
};

class DividendDetailNavigator
{
public:
    virtual ~DividendDetailNavigator() = default;
    virtual void start(const Dividend &dividend) = 0;
    virtual void pop() = 0;
};

} // namespace tovra::deposit_withdraw
