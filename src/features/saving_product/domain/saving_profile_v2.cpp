/*
 * Builds the user's savings profile from the account lists of the answer and adds up amounts and
 * interest over it. Totals are recomputed on every call, so a change to a shared contract or to
 * availableCash shows in the next reading. The JSON does not fill availableCash; until it is
 * written, the flexible interest is worked out on 0.
 */
#include "features/saving_product/domain/saving_profile_v2.h"

#include "core/json/json_reader.h"
#include "features/saving_product/domain/saving_helper.h"

#include <nlohmann/json.hpp>

namespace tovra::saving_product {

qint64 SavingProfileV2::flexiSavingAmount() const
{
    // isFlexiActive also checks that the account exists, so it must come before the dereference.
    return isFlexiActive() ? flexiAccount->savingsAmount : 0;
}

qint64 SavingProfileV2::fixedSavingAmount() const
{
    qint64 sum = 0;
    for (const auto &contract : fixedContracts)
        sum += contract->savingsAmount;
    return sum;
}

qint64 SavingProfileV2::totalSavingAmount() const
{
    return flexiSavingAmount() + fixedSavingAmount();
}

qint64 SavingProfileV2::fixedInterestAmount() const
{
    qint64 sum = 0;
    for (const auto &contract : fixedContracts)
        sum += contract->interestAmount();
    return sum;
}

double SavingProfileV2::totalInterestToday() const
{
    return double(SavingHelper::instance().calcFlexiCashInterestRate(1, availableCash));
}

qint64 SavingProfileV2::totalInterestAmount() const
{
    // Adds one day of flexible interest to the whole-term interest of the fixed contracts, so the
    // two parts cover different periods.
    return qint64(totalInterestToday()) + fixedInterestAmount();
}

bool SavingProfileV2::isUnRegister() const
{
    // Only Unsubscribe counts as having no account; a deactivated one still makes the user
    // registered.
    return (!flexiAccount || flexiAccount->status == SvProductStatus::Unsubscribe) &&
           fixedContracts.isEmpty();
}

QList<std::shared_ptr<SavingFixedProfile>> SavingProfileV2::activedSavingContracts() const
{
    QList<std::shared_ptr<SavingFixedProfile>> active;
    // The list holds the same shared contracts, not copies, so a change made through it reaches
    // the profile.
    for (const auto &contract : fixedContracts)
        if (contract->status == SvProductStatus::Activate)
            active.append(contract);
    return active;
}

QString SavingProfileV2::totalFixedContractStr() const
{
    const qsizetype count = fixedContracts.size();
    return (count < 10 ? QStringLiteral("0") : QString()) + QString::number(count);
}

bool SavingProfileV2::isFlexiActive() const
{
    return flexiAccount && flexiAccount->status == SvProductStatus::Activate;
}

SavingProfileV2 SavingProfileV2::fromJson(const nlohmann::ordered_json &map)
{
    const auto &accounts = json::requireObject(map, "list_account");
    SavingProfileV2 profile;
    // Only the first "1D" entry is used; a missing or empty list leaves flexiAccount unset.
    if (const auto *flexible = json::optionalArray(accounts, "1D"); flexible && !flexible->empty())
        profile.flexiAccount = SvProductProfile::fromJson(flexible->front());
    if (const auto *fixed = json::optionalArray(accounts, "2M"))
        for (const auto &contract : *fixed)
            profile.fixedContracts.append(
                std::make_shared<SavingFixedProfile>(SavingFixedProfile::fromJson(contract)));
    return profile;
}

} // namespace tovra::saving_product
