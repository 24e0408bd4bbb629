#pragma once

#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/sv_product_profile.h"

#include <QList>

#include <memory>
#include <optional>

namespace tovra::saving_product {

/// The user's savings profile: the flexible account and every fixed-term contract. Plain and
/// mutable: the savings home writes `availableCash` and a contract's renew method in place.
struct SavingProfileV2
{
    std::optional<SvProductProfile> flexiAccount;
    QList<std::shared_ptr<SavingFixedProfile>> fixedContracts;
    qint64 availableCash = 0;

    /// The flexible account's amount while it is active, else 0.
    [[nodiscard]] qint64 flexiSavingAmount() const;
    /// Every fixed-term contract, whatever its status.
    [[nodiscard]] qint64 fixedSavingAmount() const;
    [[nodiscard]] qint64 totalSavingAmount() const;
    [[nodiscard]] qint64 fixedInterestAmount() const;
    /// One day of flexible interest on the available cash.
    [[nodiscard]] double totalInterestToday() const;
    [[nodiscard]] qint64 totalInterestAmount() const;
    [[nodiscard]] bool fixedActived() const { return !fixedContracts.isEmpty(); }
    /// No flexible account (or an unsubscribed one) and no fixed-term contract.
    [[nodiscard]] bool isUnRegister() const;
    [[nodiscard]] QList<std::shared_ptr<SavingFixedProfile>> activedSavingContracts() const;
    /// "00", "07", "123"
    [[nodiscard]] QString totalFixedContractStr() const;
    /// The flexible account exists and is switched on.
    [[nodiscard]] bool isFlexiActive() const;

    /// "data" of the profile answer; throws without "list_account" or for any malformed account.
    [[nodiscard]] static SavingProfileV2 fromJson(const nlohmann::ordered_json &map);
};

} // namespace tovra::saving_product
