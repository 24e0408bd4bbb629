#pragma once

#include <QString>
#include <QtGlobal>

#include <concepts>
#include <optional>

class QRegularExpression;
class QVariant;

namespace tovra {

namespace text_helper {

/// A number or nothing, as the formatters take it; remembers whether it is an integer.
class NumberValue
{
public:
    NumberValue() = default;
    NumberValue(std::nullopt_t) {}
    NumberValue(int value) : m_kind(Kind::integer), m_int(value) {}
    NumberValue(long value) : m_kind(Kind::integer), m_int(value) {}
    NumberValue(long long value) : m_kind(Kind::integer), m_int(value) {}
    NumberValue(double value) : m_kind(Kind::real), m_double(value) {}
    template<class T> NumberValue(const std::optional<T> &value)
    {
        if (value)
            *this = NumberValue(*value);
    }

    [[nodiscard]] bool isNull() const { return m_kind == Kind::none; }
    [[nodiscard]] bool isInteger() const { return m_kind == Kind::integer; }
    [[nodiscard]] double toDouble() const
    {
        return m_kind == Kind::integer ? double(m_int) : m_double;
    }
    [[nodiscard]] qint64 toInt() const { return m_int; }

private:
    enum class Kind : quint8 { none, integer, real };
    Kind m_kind = Kind::none;
    qint64 m_int = 0;
    double m_double = 0;
};

// All formatters use the Vietnamese forms: "." groups thousands, "," separates decimals;
// they do not depend on the machine's locale data.

/// "#,##0.###": grouped, at most three decimals (half away from zero), trailing zeros dropped.
[[nodiscard]] QString numberFormat(NumberValue value);
/// ".00": exactly two decimals, no grouping, nothing before "," for a value below 1.
[[nodiscard]] QString doubleFormat(double value);
/// "." followed by `decimals` zeros: exactly that many decimals, no grouping, no integer digit
/// required.
[[nodiscard]] QString fixedDecimalsFormat(double value, int decimals);
/// Long compact form with at most three significant digits ("150 triệu", "1,23 tỷ").
[[nodiscard]] QString compactLong(double value);
/// The đồng currency form: grouped whole đồng, a no-break space and "₫".
[[nodiscard]] QString doubleCurrencyFormat(double value);
/// One character allowed in a referral code.
[[nodiscard]] const QRegularExpression &referralCodeReg();

/// Grouped whole number (doubles rounded down); "-" for nothing or a non-finite number.
[[nodiscard]] QString formatBalance(NumberValue value);
/// An amount in đồng: formatBalance followed by "đ" ("1.234.567đ"; "-đ" for nothing).
[[nodiscard]] QString formatDong(NumberValue value);
/// Grouped with up to three decimals; "-" for nothing.
[[nodiscard]] QString formatText(NumberValue value);
/// "-" for 0; above one billion the billions rounded up with the language's word for them
/// (" tỷ"); else numberFormat.
[[nodiscard]] QString compactText(NumberValue value);
/// Fixed decimals with Vietnamese separators (see the rules in the source).
[[nodiscard]] QString compatDoubleText(double value, int decimals);
/// The text read as a fraction, as a percentage with two decimals ("0.1234" -> "12,34%").
[[nodiscard]] QString formatPercentText(const QString &text);
[[nodiscard]] QString compactLongText(NumberValue value);
[[nodiscard]] QString compactLongTextFromText(const QString &text);
[[nodiscard]] QString compactLongTextForBuySellFromText(const QString &text);
// The text overloads take a QString only, so that a literal 0 stays a number.
/// A text that is no number gives "-".
template<class S>
requires std::same_as<S, QString>
[[nodiscard]] QString compactLongText(const S &text)
{
    return compactLongTextFromText(text);
}
[[nodiscard]] QString compactLongTextForBuySell(NumberValue value);
/// A text that is no number is returned unchanged.
template<class S>
requires std::same_as<S, QString>
[[nodiscard]] QString compactLongTextForBuySell(const S &text)
{
    return compactLongTextForBuySellFromText(text);
}
/// A dividend amount without float noise.
[[nodiscard]] QString formatDoubleDividend(double value);
[[nodiscard]] QString compatDividendValue(double value);
/// "<second> / <first>", each in its shortest decimal text (at most three decimals).
[[nodiscard]] QString formatQuantityForTransaction(double first, double second);

/// The value's text form read as an integer; 0 for nothing or anything else ("12.0" too).
[[nodiscard]] qint64 parseToInt(const QVariant &value);
/// The value's text form read as a double; 0 for nothing, NaN or anything else ("1,5" too).
[[nodiscard]] double parseToDouble(const QVariant &value);

/// The shortest text that reads back as `value`, with "." and at least one decimal ("10.0").
[[nodiscard]] QString shortestDoubleText(double value);
/// Grouped by the machine locale's decimal pattern, then every "," turned into ".".
[[nodiscard]] QString decimalValue(NumberValue value);

} // namespace text_helper

namespace pricing_helper {

/// The fraction as a percentage with two decimals and "%".
[[nodiscard]] QString formatPercent(double value);

} // namespace pricing_helper

} // namespace tovra
