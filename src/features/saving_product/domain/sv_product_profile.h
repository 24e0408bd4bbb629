#pragma once

#include "features/saving_product/domain/saving_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::saving_product {

/// One interest payment of the flexible plan.
struct SvProductTransaction
{
    QString id;
    QString userId;
    SvProductTransactionStatus status = SvProductTransactionStatus::none;
    qint64 amount = 0;
    QString savingsAccountId;
    QDateTime updatedAt;
    qint64 before = 0;
    qint64 after = 0;

    bool operator==(const SvProductTransaction &) const = default;
    /// Throws json::JsonFormatError without a text "status" or for a key of the wrong type.
    [[nodiscard]] static SvProductTransaction fromJson(const nlohmann::ordered_json &map);
};

/// The user's flexible savings account.
struct SvProductProfile
{
    QString id;
    qint64 interestAmount = 0;
    qint64 savingsAmount = 0;
    SvProductStatus status = SvProductStatus::none;
    SavingType savingsType = SavingType::none;
    QList<SvProductTransaction> transactions;
    qint64 maxSavingsAmount = 0;
    /// As received; takes no part in equality.
    QString createdAt;

    bool operator==(const SvProductProfile &other) const
    {
        return id == other.id && status == other.status && savingsType == other.savingsType &&
               interestAmount == other.interestAmount && savingsAmount == other.savingsAmount &&
               transactions == other.transactions && maxSavingsAmount == other.maxSavingsAmount;
    }

    /// "-" below 1 đồng, else the grouped amount followed by "đ".
    [[nodiscard]] QString interestAmountToString() const;
    /// The first transaction's amount, or "-" without transactions.
    [[nodiscard]] QString interestToday() const;
    [[nodiscard]] SvProductProfile copyWith(SvProductStatus newStatus) const;

    /// Throws json::JsonFormatError without "status", "savings_type" or "created_at".
    [[nodiscard]] static SvProductProfile fromJson(const nlohmann::ordered_json &map);
};

/// How many flexible accounts the product takes (document "savings"/"account").
struct SvProductAccount
{
    /// -1: no limit.
    qint64 maxAccount = -1;
    qint64 numberAccount = 0;

    [[nodiscard]] bool acceptsNewAccounts() const
    {
        return maxAccount < 0 || numberAccount < maxAccount;
    }
};

/// The daily window in which the flexible plan may be switched off or unsubscribed.
struct SvProductTimeChecking
{
    QTime startTime;
    QTime endTime;

    /// Strictly inside today's window in Vietnam time, on the clock the time server corrected:
    /// the backend counts the day in Vietnam wherever the computer is.
    [[nodiscard]] bool timeValid() const;
    [[nodiscard]] bool timeValidAt(const QDateTime &vietnamNow) const;
};

} // namespace tovra::saving_product
