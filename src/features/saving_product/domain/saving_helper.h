#pragma once

#include <QtGlobal>

namespace tovra::saving_product {

/// Net interest (after the 5 % income tax) in whole đồng, computed as the backend does.
class SavingHelper
{
public:
    [[nodiscard]] static const SavingHelper &instance();

    /// `days` at the yearly `ratePercent` on `amount`; no lower bound.
    [[nodiscard]] qint64 calcInterestValueByRate(int days, qint64 amount, double ratePercent) const;
    /// Sixty days at the fixed-term plan's whole-percent rate.
    [[nodiscard]] qint64 calcInterestValue(qint64 amount) const;
    /// At the flexible plan's whole-percent rate.
    [[nodiscard]] qint64 calcFlexiCashInterestRate(double days, qint64 amount) const;

private:
    SavingHelper() = default;
};

} // namespace tovra::saving_product
