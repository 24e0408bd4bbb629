#include "features/saving_product/domain/saving_profile_v2.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::saving_product {

namespace {

SavingAccountAmount readSavingAccount(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("savings account is not an object");
    return {json::requireInt(map, "savings_amount"), json::requireString(map, "status")};
}

} // namespace

qint64 SavingProfileV2::flexiSavingAmount() const
{
    return flexiAccount && flexiAccount->status == QLatin1String("Activate")
               ? flexiAccount->savingsAmount
               : 0;
}

qint64 SavingProfileV2::fixedSavingAmount() const
{
    qint64 sum = 0;
    for (const auto &contract : fixedContracts)
        sum += contract.savingsAmount;
    return sum;
}

bool SavingProfileV2::isUnRegister() const
{
    return (!flexiAccount || flexiAccount->status == QLatin1String("Unsubscribe")) &&
           fixedContracts.isEmpty();
}

SavingProfileV2 SavingProfileV2::fromJson(const nlohmann::ordered_json &map)
{
    const auto &accounts = json::requireObject(map, "list_account");
    SavingProfileV2 profile;
    if (const auto *flexible = json::optionalArray(accounts, "1D"); flexible && !flexible->empty())
        profile.flexiAccount = readSavingAccount(flexible->front());
    if (const auto *fixed = json::optionalArray(accounts, "2M"))
        for (const auto &contract : *fixed)
            profile.fixedContracts.append(readSavingAccount(contract));
    return profile;
}

QCoro::Task<SavingProfileV2> SavingGetProfileV2UseCase::call()
{
    APIInput input(
        Config::baseUrl() + QStringLiteral("savings/account"), HTTPMethodAPI::get,
        {.parameters = APIInput::Parameters{{QStringLiteral("plan_id"), QStringLiteral("All")}}});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(std::move(input));
    if (!data.is_object())
        throw json::JsonFormatError("savings profile is not an object");
    co_return SavingProfileV2::fromJson(data);
}

} // namespace tovra::saving_product
