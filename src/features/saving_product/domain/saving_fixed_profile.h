#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace tovra::saving_product {

/// The plan terms carried inside a contract.
struct ShortSavingPlan
{
    /// Yearly rates as fractions in text form ("0.065").
    QString interestRate;
    QString penaltyRate;
    int termDays = 60;

    /// In percent, decimals kept (6.5).
    [[nodiscard]] double interestRateInt() const;
    [[nodiscard]] double withdrawRateInt() const;

    [[nodiscard]] static ShortSavingPlan fromJson(const nlohmann::ordered_json &map);
};

/// One fixed-term contract. Plain and shared by reference: the savings home writes a changed
/// renew method into it, and every screen holding it shows the new one.
struct SavingFixedProfile
{
    QString id;
    qint64 savingsAmount = 0;
    SvProductStatus status = SvProductStatus::none;
    QString contractCode;
    QDateTime transactionDate;
    QDateTime maturityDate;
    ShortSavingPlan savingsPlan;
    SvRenew settlementType = SvRenew::NoRenew;

    // Figures on the Vietnam clock at the moment of reading.
    /// Whole 24-hour periods since the start, at least 0.
    [[nodiscard]] int registeredDays() const;
    [[nodiscard]] int amplitudeDays() const;
    [[nodiscard]] int remainDay() const;
    [[nodiscard]] double percentage() const;
    /// Net profit of the whole term at the contract's own rate.
    [[nodiscard]] qint64 interestAmount() const;
    /// Net profit of withdrawing the whole amount now, at the penalty rate.
    [[nodiscard]] qint64 withdrawInterestAmount() const;
    /// "6,5%/năm"
    [[nodiscard]] QString interestRateStr() const;
    /// The Vietnam day of a contract date, "dd/MM/yyyy": the day the deposit screen promised,
    /// whatever the device's zone.
    [[nodiscard]] static QString dayText(const QDateTime &date);

    /// Throws on a missing or mistyped required key or a date that is not ISO-8601.
    [[nodiscard]] static SavingFixedProfile fromJson(const nlohmann::ordered_json &map);
};

/// One transaction of the fixed-term plan.
struct SavingFixedTransaction
{
    QString id;
    SavingTransactionType transactionType = SavingTransactionType::SavingsDeposit;
    SvProductTransactionStatus status = SvProductTransactionStatus::none;
    qint64 before = 0;
    qint64 amount = 0;
    qint64 after = 0;
    QDateTime updatedAt;
    QString data;

    /// The background of the card's tag.
    [[nodiscard]] QColor titleBgColor() const;

    /// Throws for a "transaction_type" outside the three kinds, among others.
    [[nodiscard]] static SavingFixedTransaction fromJson(const nlohmann::ordered_json &map);
};

/// The body of a fixed-term registration.
struct SavingFixedRequest
{
    QString savingsType;
    QString planId;
    QString settlementType;
    qint64 savingsAmount = 0;
    /// The id of the user's confirmation, the same across its retries; not part of the body.
    QString requestId;

    [[nodiscard]] nlohmann::ordered_json toBody() const;
};

/// The argument of the registration confirmation.
struct SavingFixedRegisterParam
{
    QString planId;
    qint64 amount = 0;
    SvRenew renew = SvRenew::RenewTotal;
};

/// The argument of the early-withdrawal confirmation: the contract and the amount typed on the
/// withdraw amount screen (at most the contract's amount).
struct SavingWithdrawParam
{
    std::shared_ptr<SavingFixedProfile> profile;
    qint64 currentValue = 0;
};

/// A renew-method change of one contract, posted by the contract detail.
struct SavingUpdateSettlement
{
    QString id;
    SvRenew renew = SvRenew::RenewTotal;
};

} // namespace tovra::saving_product

#include <QMetaType>
Q_DECLARE_METATYPE(tovra::saving_product::SavingUpdateSettlement)
