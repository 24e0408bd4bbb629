#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::saving_product {

/// What the portfolio reads of a savings account or contract: its amount and status.
struct SavingAccountAmount
{
    qint64 savingsAmount = 0;
    /// "Activate", "Deactivate", "Unsubscribe", …
    QString status;
};

/// The user's savings profile: the flexible account and every fixed-term contract.
struct SavingProfileV2
{
    std::optional<SavingAccountAmount> flexiAccount;
    QList<SavingAccountAmount> fixedContracts;
    qint64 availableCash = 0;

    /// The flexible account's amount while it is active, else 0.
    [[nodiscard]] qint64 flexiSavingAmount() const;
    /// Every fixed-term contract, whatever its status.
    [[nodiscard]] qint64 fixedSavingAmount() const;
    /// No active flexible account and no fixed-term contract.
    [[nodiscard]] bool isUnRegister() const;

    /// "data" of the profile answer; throws `json::JsonFormatError` without "list_account" or
    /// for any malformed account.
    [[nodiscard]] static SavingProfileV2 fromJson(const nlohmann::ordered_json &map);
};

/// GET "savings/account?plan_id=All" through the backend client; throws its errors.
class SavingGetProfileV2UseCase
{
public:
    virtual ~SavingGetProfileV2UseCase() = default;
    [[nodiscard]] virtual QCoro::Task<SavingProfileV2> call();
};

} // namespace tovra::saving_product
