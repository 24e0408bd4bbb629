#include "features/saving_product/data/sv_product_repository.h"

#include "core/json/json_reader.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace tovra::saving_product {

namespace {

const SavingRateConfig &savingPlan(const QList<SavingRateConfig> &plans, const QString &code)
{
    const auto it = std::find_if(plans.begin(), plans.end(),
                                 [&code](const auto &plan) { return plan.code.toUpper() == code; });
    if (it == plans.end())
        throw std::logic_error("no savings plan " + code.toStdString());
    return *it;
}

} // namespace

QCoro::Task<> SvProductRepositoryImpl::getSavingConfig()
{
    const APIInput input(Config::baseUrl() + QStringLiteral("savings/plans"), HTTPMethodAPI::get,
                         {.parameters = APIInput::Parameters{{QStringLiteral("page"), 1}}});
    const nlohmann::ordered_json data = co_await ApiManagerV2::shared().request(input);
    QList<SavingRateConfig> plans;
    if (!data.is_null()) {
        if (!data.is_array())
            throw json::JsonFormatError("the savings plans are not a list");
        for (const auto &item : data)
            plans.append(SavingRateConfig::fromJson(item)); // one bad plan fails them all
    }
    const SavingRateConfig fixed = savingPlan(plans, QStringLiteral("2M"));
    const SavingRateConfig flexi = savingPlan(plans, QStringLiteral("1D"));
    SavingRateConfig::flexiInterestRate = int(flexi.interestRateInt());
    SavingRateConfig::fixedInterestRate = int(fixed.interestRateInt());
    SavingRateConfig::fixedWithdrawRate = fixed.withdrawRateInt();
    SavingRateConfig::fixedPlanId = fixed.id;
    SavingRateConfig::fixedMinDeposit = fixed.minDeposit;
    SavingRateConfig::fixedMaxDeposit = fixed.maxDeposit;
}

} // namespace tovra::saving_product
