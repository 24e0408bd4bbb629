#pragma once

#include "features/buysell/kit/text_input_formatter.h"

namespace tovra::buysell {

// The numeric fields of the order form show the Vietnamese forms: "," for decimals, "."
// between thousands. None limits the length; the fields do.

/// Limit-order price and quantity: digits and one ",", at most `decimals` after it.
class DecimalOnlyOneCommaTextInputFormatter final : public TextInputFormatter
{
public:
    explicit DecimalOnlyOneCommaTextInputFormatter(int decimals) : m_decimals(decimals) {}

    [[nodiscard]] TextEditingValue
    formatEditUpdate(const TextEditingValue &oldValue,
                     const TextEditingValue &newValue) const override;

private:
    int m_decimals;
};

/// Market-order shares: at most three decimals; other characters pass untouched.
class DecimalTextInputFormatter final : public TextInputFormatter
{
public:
    static constexpr int kDecimals = 3;

    [[nodiscard]] TextEditingValue
    formatEditUpdate(const TextEditingValue &oldValue,
                     const TextEditingValue &newValue) const override;
};

/// Amounts in đồng, regrouped while typed; "-" for 0.
class CurrencyInputFormatter final : public TextInputFormatter
{
public:
    [[nodiscard]] TextEditingValue
    formatEditUpdate(const TextEditingValue &oldValue,
                     const TextEditingValue &newValue) const override;
};

} // namespace tovra::buysell
