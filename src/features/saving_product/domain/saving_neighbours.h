#pragma once

#include "core/rx/stream.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tovra::saving_product {

// What the savings take from the features beside them; the application's wiring implements
// each of these.

/// The trading account's cash as the balance answer gives it.
struct SavingCashBalance
{
    std::optional<qint64> amount;
    std::optional<qint64> blockAmount;
};

/// The trading account's cash, which the portfolio keeps.
class SavingCashSource
{
public:
    virtual ~SavingCashSource() = default;

    /// The balance; none when the answer carried no data. Throws when the load fails.
    [[nodiscard]] virtual QCoro::Task<std::optional<SavingCashBalance>> balance() = 0;
    /// The cash each time the valued wallet changes.
    [[nodiscard]] virtual rx::Stream<qint64> walletCash() = 0;
    /// What the trading contest holds back of the cash.
    [[nodiscard]] virtual qint64 contestBuyingPower() = 0;
};

/// The application-wide choice to hide balances.
class SavingBalanceVisibility
{
public:
    virtual ~SavingBalanceVisibility() = default;

    /// Replays its last value.
    [[nodiscard]] virtual rx::Stream<bool> hidden() = 0;
    virtual void setHidden(bool hidden) = 0;
};

/// What is known of the user outside the savings.
class SavingUserRecords
{
public:
    virtual ~SavingUserRecords() = default;

    /// The code of the user's last signed contract; none without one.
    [[nodiscard]] virtual std::optional<QString> lastSignContractCode() = 0;
    [[nodiscard]] virtual QCoro::Task<bool> hasUsedFixedTerm() = 0;
    /// Remembers that the user has registered a fixed-term contract.
    virtual void markUsedFixedTerm() = 0;
};

/// The application's feedback around the savings pages.
class SavingFeedback
{
public:
    virtual ~SavingFeedback() = default;

    virtual void loading(bool showing) = 0;
    /// `failure`: on the red background.
    virtual void snackBar(QString message, bool failure) = 0;
    virtual void messageDialog(QString message) = 0;
    virtual void showError(std::exception_ptr error, QString title) = 0;
    /// Runs 3 s after the start-up when no savings account is known.
    virtual void noAccountAfterStart() = 0;
};

/// Smart OTP, which its own feature runs.
class SavingSmartOtp
{
public:
    virtual ~SavingSmartOtp() = default;

    /// `onToken` runs only with a confirmed transaction token.
    virtual void confirm(std::function<void(QString token)> onToken) = 0;
};

/// The registration contract, which the identity feature draws up.
class SavingRegistrationContract
{
public:
    virtual ~SavingRegistrationContract() = default;

    /// The download address of the user's savings registration contract for that date.
    [[nodiscard]] virtual QCoro::Task<QString> url(QString registrationDate) = 0;
};

/// The money feature's pages the savings lead to.
class SavingMoneyPages
{
public:
    virtual ~SavingMoneyPages() = default;

    /// The deposit confirmation for the amount.
    virtual void depositPreOrder(qint64 amount) = 0;
    /// The withdraw amount screen in its savings mode, up to `held`; `confirm` takes the amount.
    virtual void withdrawFromSaving(qint64 held, std::function<void(qint64 amount)> confirm) = 0;
};

} // namespace tovra::saving_product
