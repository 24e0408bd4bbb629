/*
 * Computes interest after tax with one shared routine, netInterest; the public methods only choose
 * its rate and days.
 */
#include "features/saving_product/domain/saving_helper.h"

#include "features/saving_product/data/saving_rate_config.h"

namespace tovra::saving_product {

namespace {

// The order of the double operations matters: it reproduces the backend's figures to the đồng.
qint64 netInterest(double ratePercent, double days, qint64 amount)
{
    const double factor = (ratePercent / 365.0) * days;
    const double grossTimes100 = double(amount) * factor;
    // Both casts and the tax division drop fractions: 10,000,000 at 6.5 percent for 60 days gives
    // 106,849 gross, 5,342 tax and 101,507 net. Rounding once at the end could change the last
    // đồng.
    const auto gross = qint64(grossTimes100 / 100);
    const qint64 tax = (gross * 5) / 100;
    return gross - tax;
}

} // namespace

const SavingHelper &SavingHelper::instance()
{
    static const SavingHelper helper;
    return helper;
}

qint64 SavingHelper::calcInterestValueByRate(int days, qint64 amount, double ratePercent) const
{
    return netInterest(ratePercent, double(days), amount);
}

qint64 SavingHelper::calcInterestValue(qint64 amount) const
{
    return netInterest(SavingRateConfig::fixedInterestRate, 60.0, amount);
}

qint64 SavingHelper::calcFlexiCashInterestRate(double days, qint64 amount) const
{
    return netInterest(SavingRateConfig::flexiInterestRate, days, amount);
}

} // namespace tovra::saving_product
