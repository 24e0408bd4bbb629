/*
 * Reads a savings plan from JSON and converts its rate texts to percent numbers. The static values
 * are shared by the whole process and already hold percents, so they must be filled from the
 * converted rates, not from the raw fractions.
 */
#include "features/saving_product/data/saving_rate_config.h"

#include "core/json/json_reader.h"
#include "shared/text/text_helper.h"

#include <cmath>

namespace tovra::saving_product {

namespace {

double savingRatePercent(const QString &fraction)
{
    bool ok = false;
    // The text "nan" parses successfully, so it needs its own test below.
    const double value = fraction.toDouble(&ok);
    return ok && !std::isnan(value) ? value * 100.0 : 0.0;
}

} // namespace

// Compiled-in values until the first plans load.
double SavingRateConfig::flexiInterestRate = 4;
double SavingRateConfig::fixedInterestRate = 6;
// A percent as well: a plan would deliver it as the fraction "0.001".
double SavingRateConfig::fixedWithdrawRate = 0.1;
QString SavingRateConfig::fixedPlanId;
qint64 SavingRateConfig::fixedMinDeposit = 1000000;
qint64 SavingRateConfig::fixedMaxDeposit = 2000000000;
const QString SavingRateConfig::fixedPlanCode = QStringLiteral("2M");

SavingRateConfig SavingRateConfig::fromJson(const nlohmann::ordered_json &map)
{
    SavingRateConfig plan;
    plan.id = json::requireString(map, "id");
    plan.code = json::optionalString(map, "code").value_or(QString());
    plan.interestRate = json::requireString(map, "interest_rate");
    plan.penaltyRate = json::requireString(map, "penalty_rate");
    plan.minDeposit = json::requireInt(map, "min_deposit");
    plan.maxDeposit = json::requireInt(map, "max_deposit");
    (void)json::requireString(map, "description");
    return plan;
}

double SavingRateConfig::interestRateInt() const
{
    return savingRatePercent(interestRate);
}

double SavingRateConfig::withdrawRateInt() const
{
    return savingRatePercent(penaltyRate);
}

QString SavingRateConfig::percentText(double percent)
{
    const double whole = std::round(percent);
    // Multiplying by 100 can leave a tiny rounding error, so a value within 1e-9 of a whole number
    // prints as that number; 6.5 is 0.5 away from 7 and keeps its decimal.
    if (std::abs(percent - whole) < 1e-9)
        return QString::number(qint64(whole));
    return text_helper::compatDoubleText(percent, 1);
}

} // namespace tovra::saving_product
