/*
 * Turns numbers into display text and reads texts and variants back into numbers. Pattern-based
 * formatting runs through textFormatInteger or textFormatDouble, which split a value into sign,
 * integer digits and scaled fraction; textAssemble then pads, groups and trims these as a
 * TextDecimalPattern says. compatDoubleText bypasses that path in its common range and edits the
 * converted digits directly. shortestDoubleText supplies the plain "." form from which the
 * dividend and quantity formatters count decimals and the parsers read doubles.
 */
#include "shared/text/text_helper.h"

#include "core/i18n.h"

#include <QLocale>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tovra {

namespace text_helper {

namespace {

// The defaults are the grouped form with up to three decimals; callers change single fields for
// the other forms.
struct TextDecimalPattern
{
    int minIntegerDigits = 1;
    // Decimals are first written to maxFractionDigits, then trailing zeros are cut down to this
    // many, so it must not exceed the maximum.
    int minFractionDigits = 0;
    int maxFractionDigits = 3;
    bool grouping = true;
    QChar groupSeparator = QLatin1Char('.');
    QChar decimalSeparator = QLatin1Char(',');
};

// Expects bare digits without a sign. A separator goes in where the digits left are a multiple of
// three: "1234567" gets one at i = 1 (six left) and at i = 4 (three left).
QString textGroupDigits(const QString &digits, QChar separator)
{
    QString grouped;
    const qsizetype length = digits.size();
    for (qsizetype i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return grouped;
}

// Integer digits ("" for zero), fraction as an integer of maxFractionDigits digits.
QString textAssemble(bool negative, QString integerDigits, qint64 fraction,
                     const TextDecimalPattern &pattern)
{
    // Zero arrives as an empty string: a minimum of 1 makes it "0", a minimum of 0 leaves it
    // empty, so that 0.5 can become ",50".
    while (integerDigits.size() < pattern.minIntegerDigits)
        integerDigits.prepend(QLatin1Char('0'));
    if (pattern.grouping)
        integerDigits = textGroupDigits(integerDigits, pattern.groupSeparator);
    QString fractionDigits;
    if (pattern.maxFractionDigits > 0) {
        // The integer form of the fraction has lost its leading zeros, so they are put back before
        // trimming: 0.05 to three places arrives as 50, becomes "050" and ends as "05".
        fractionDigits =
            QString::number(fraction).rightJustified(pattern.maxFractionDigits, QLatin1Char('0'));
        while (fractionDigits.size() > pattern.minFractionDigits &&
               fractionDigits.endsWith(QLatin1Char('0')))
            fractionDigits.chop(1);
    }
    QString text = negative ? QStringLiteral("-") : QString();
    text += integerDigits;
    // The separator is written only when decimals remain. If neither part has a digit, a single
    // "0" keeps the text from being empty.
    if (!fractionDigits.isEmpty())
        text += pattern.decimalSeparator + fractionDigits;
    else if (integerDigits.isEmpty())
        text += QLatin1Char('0');
    return text;
}

QString textFormatDouble(double value, const TextDecimalPattern &pattern)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    // The sign bit is read instead of comparing with 0, so a negative zero counts as negative too.
    // From here on only the magnitude is used, which makes rounding symmetric around zero.
    const bool negative = std::signbit(value);
    if (std::isinf(value))
        return negative ? QStringLiteral("-∞") : QStringLiteral("∞");
    const double absolute = std::fabs(value);
    double integerPart = std::floor(absolute);
    const double fraction = absolute - integerPart;
    const auto power = qint64(std::llround(std::pow(10.0, pattern.maxFractionDigits)));
    qint64 remaining = std::llround(fraction * double(power));
    // Rounding can fill the fraction up to a whole unit, which must carry: 1.9996 to three places
    // gives 1000 of 1000, so the integer part becomes 2 and the fraction 0.
    if (remaining >= power) {
        integerPart += 1;
        remaining -= power;
    }
    const QString digits = integerPart == 0 ? QString() : QString::number(integerPart, 'f', 0);
    return textAssemble(negative, digits, remaining, pattern);
}

QString textFormatInteger(qint64 value, const TextDecimalPattern &pattern)
{
    const bool negative = value < 0;
    // Negated as unsigned, because the magnitude of the smallest qint64 does not fit in a qint64.
    const auto magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = magnitude == 0 ? QString() : QString::number(magnitude);
    return textAssemble(negative, digits, 0, pattern);
}

// Integers never pass through double here, so digits beyond its 53-bit precision stay exact. An
// empty value reads as the real number 0 and prints as "0"; callers wanting "-" must test isNull()
// first.
QString textFormat(NumberValue value, const TextDecimalPattern &pattern)
{
    return value.isInteger() ? textFormatInteger(value.toInt(), pattern)
                             : textFormatDouble(value.toDouble(), pattern);
}

// With no integer digit required, values between -1 and 1 start at the separator (0.5 gives
// ",50"); callers that want a leading zero add it themselves.
TextDecimalPattern textFixedPattern(int decimals)
{
    TextDecimalPattern pattern;
    pattern.minIntegerDigits = 0;
    pattern.minFractionDigits = decimals;
    pattern.maxFractionDigits = decimals;
    pattern.grouping = false;
    return pattern;
}

// Rounds through the fixed-point text, as the amounts are shown.
double textRoundFixed(double value, int decimals)
{
    return QString::number(value, 'f', qMax(decimals, 0)).toDouble();
}

// Accepts the words shortestDoubleText writes for non-finite values, and otherwise a number with
// "." as decimal point. An empty result means unreadable, which callers can thus tell from a real
// 0.
std::optional<double> textReadDouble(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (trimmed == QLatin1String("Infinity") || trimmed == QLatin1String("+Infinity"))
        return std::numeric_limits<double>::infinity();
    if (trimmed == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // Only the spellings tested above may yield a non-finite value; "inf" or an overflowing number
    // counts as unreadable.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The bound lies just under 2^63 (about 9.22e18), so the cast cannot overflow. Fractions, larger
// values and non-finite ones stay real; a negative zero becomes plain 0.
NumberValue textWholeAsInteger(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return NumberValue(qint64(value));
    return NumberValue(value);
}

// Floating-point variants get the "12.0" form, so a whole double still carries a decimal part and
// parseToInt does not accept it as an integer.
QString textVariantForm(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestDoubleText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return value.toString();
    }
}

} // namespace

QString numberFormat(NumberValue value)
{
    return textFormat(value, TextDecimalPattern{});
}

QString doubleFormat(double value)
{
    return textFormatDouble(value, textFixedPattern(2));
}

QString fixedDecimalsFormat(double value, int decimals)
{
    return textFormatDouble(value, textFixedPattern(decimals));
}

QString compactLong(double value)
{
    // The digit count below takes a logarithm and casts it to int, which has no meaning for
    // infinity or NaN.
    if (!std::isfinite(value))
        return textFormatDouble(value, TextDecimalPattern{});
    // The units are words of the language shown: English reads "thousand", not "nghìn".
    static const char *const kUnits[] = {"", "compact_thousand", "compact_million",
                                         "compact_billion", "compact_trillion"};
    constexpr int kLastUnit = 4;
    constexpr int kSignificant = 3;
    const bool negative = value < 0;
    const double absolute = std::fabs(value);
    int unit = 0;
    // Stops at the last unit, so anything larger is still counted in trillions.
    while (unit < kLastUnit && absolute >= std::pow(1000.0, unit + 1))
        ++unit;
    double scaled = absolute / std::pow(1000.0, unit);
    // Rounds to three significant digits and reports how many of them are decimals: 12.345 has two
    // integer digits, so the scale is 10 and the result 12.3 with one decimal. Below 1 the integer
    // part counts as one digit, giving 0.1234 -> 0.12. Above 999 the scale drops under 1 and
    // rounds integer digits: 1234 -> 1230.
    auto roundSignificant = [](double x, int &fractionDigits) {
        const int integerDigits = x < 1 ? 1 : int(std::floor(std::log10(x))) + 1;
        fractionDigits = qMax(0, kSignificant - integerDigits);
        const double scale = std::pow(10.0, kSignificant - integerDigits);
        return std::round(x * scale) / scale;
    };
    int fractionDigits = 0;
    double rounded = roundSignificant(scaled, fractionDigits);
    // Rounding may reach the next unit: 999600 is 999.6 thousand, which rounds to 1000, so it is
    // redone as 0.9996 million and shown as 1 million.
    if (rounded >= 1000 && unit < kLastUnit) {
        ++unit;
        scaled = absolute / std::pow(1000.0, unit);
        rounded = roundSignificant(scaled, fractionDigits);
    }
    TextDecimalPattern pattern;
    pattern.maxFractionDigits = fractionDigits;
    QString text = textFormatDouble(rounded, pattern);
    if (negative)
        text.prepend(QLatin1Char('-'));
    // No space is added here, so the translated unit has to bring its own.
    return unit == 0 ? text : text + i18n(QString::fromLatin1(kUnits[unit]));
}

QString doubleCurrencyFormat(double value)
{
    TextDecimalPattern pattern;
    // Without decimals the rounding power is 1, so a fraction of one half or more carries into the
    // whole part: 1234.5 shows as "1.235".
    pattern.maxFractionDigits = 0;
    return textFormatDouble(value, pattern) + QStringLiteral("\u00A0₫");
}

const QRegularExpression &referralCodeReg()
{
    // The pattern has no anchors: a match in a longer text proves only that one allowed character
    // occurs in it, so a whole code has to be checked character by character.
    static const QRegularExpression pattern(QStringLiteral("[a-zA-Z0-9_-]"));
    return pattern;
}

QString formatBalance(NumberValue value)
{
    if (value.isNull())
        return QStringLiteral("-");
    if (value.isInteger())
        return numberFormat(value);
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return QStringLiteral("-");
    // floor goes towards negative infinity, so -1.5 shows as "-2".
    return numberFormat(textWholeAsInteger(std::floor(number)));
}

QString formatDong(NumberValue value)
{
    return formatBalance(value) + QStringLiteral("đ");
}

QString formatText(NumberValue value)
{
    if (value.isNull())
        return QStringLiteral("-");
    return numberFormat(value);
}

QString compactText(NumberValue value)
{
    if (value.isNull() || value.toDouble() == 0)
        return QStringLiteral("-");
    // Strictly above one billion: exactly 1000000000 is still written in full, while 1200000000 is
    // rounded up to 2. Large negative amounts never take this branch.
    if (value.toDouble() > 1000000000)
        return numberFormat(std::ceil(value.toDouble() / 1000000000)) +
               i18n(QStringLiteral("compact_billion"));
    return numberFormat(value);
}

namespace {

// The rounded value `x` (with `decimals` places) as the amounts are shown.
QString compatDoubleTextOf(double x, int decimals)
{
    if (!std::isfinite(x))
        return QStringLiteral("-");
    // Billions are rounded up and written without a unit: 1200000000 gives "2,00".
    if (x >= 1000000000)
        return doubleFormat(std::ceil(x / 1000000000));
    // From 1000 upwards two decimals are shown whatever `decimals` asks for. compatDoubleText's
    // short path relies on this rule, so the two must change together.
    if (x >= 1000)
        return doubleFormat(x);
    // The fixed pattern writes no integer digit below 1, so the zero is added by hand. For
    // negatives it must stand between sign and separator, hence the absolute value: -0.5 gives
    // "-0" + ",50".
    if (decimals > 0) {
        if (x == 0)
            return QStringLiteral("0") + fixedDecimalsFormat(0, decimals);
        if (x > -1 && x < 0)
            return QStringLiteral("-0") + fixedDecimalsFormat(std::fabs(x), decimals);
        if (x > 0 && x < 1)
            return QStringLiteral("0") + fixedDecimalsFormat(x, decimals);
        return fixedDecimalsFormat(x, decimals);
    }
    return numberFormat(x);
}

} // namespace

QString compatDoubleText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("-");
    // The shown rounding is the value's fixed-point text. In the common range (below a billion,
    // up to six places) the answer is that text with a decimal comma, so it is not read back
    // and formatted again; the other cases go the long way.
    const int places = qMax(decimals, 0);
    // The limit is one short of a billion because 999999999.6 may round up to ten digits, which
    // belongs to the billions branch; six places is what the buffer is sized for.
    if (places > 6 || std::fabs(value) >= 999999999)
        return compatDoubleTextOf(textRoundFixed(value, decimals), decimals);
    // An exact half (an odd multiple of 2^-(places+1)) rounds away from zero in the fixed-point
    // text; the standard conversion rounds it to even, so it is given the next value out. A
    // negative zero is written as zero there.
    const double twice = std::ldexp(value, places + 1);
    // Example with two places: 0.125 times 8 is 1, an odd whole number, so it is an exact half;
    // moved outwards it prints as "0.13", where the plain conversion would print "0.12".
    const bool half = twice == std::trunc(twice) && std::fmod(twice, 2.0) != 0;
    const double shown = value == 0 ? 0.0
                         : half     ? std::nextafter(value, std::copysign(HUGE_VAL, value))
                                    : value;
    char buffer[24]; // a sign, nine digits, the point and six places
    char *const end =
        std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, places).ptr;
    const bool negative = buffer[0] == '-';
    char *const point = std::find(buffer, end, '.');
    const qsizetype integerDigits = (point - buffer) - (negative ? 1 : 0);
    // Four or more integer digits are kept here only where compatDoubleTextOf would write the same
    // text. Positive values show two decimals there, so only places == 2 agrees; negative ones are
    // grouped only without decimals, so places == 0 must go the long way (-1234 gives "-1.234").
    if (integerDigits >= 4 && (negative ? places == 0 : places != 2))
        return compatDoubleTextOf(textRoundFixed(value, decimals), decimals);
    // No digit from 1 to 9 means the value rounded to zero; the fixed text also drops the sign, so
    // -0.001 to two places is "0,00".
    if (places > 0 && std::all_of(buffer, end, [](char c) { return c < '1' || c > '9'; }))
        return QStringLiteral("0,") + QString(places, QLatin1Char('0'));
    // Without decimals there is no point and find returns `end`, which must not be written to.
    if (point != end)
        *point = ',';
    return QString::fromLatin1(buffer, end - buffer);
}

QString formatPercentText(const QString &text)
{
    // An unreadable text counts as 0 and gives "0,00%".
    const double value = textReadDouble(text).value_or(0);
    return compatDoubleText(value * 100, 2) + QStringLiteral("%");
}

QString compactLongText(NumberValue value)
{
    if (value.isNull())
        return QStringLiteral("-");
    const double number = value.toDouble();
    if (std::isnan(number) || number == 0 || std::isinf(number))
        return QStringLiteral("-");
    // The size picks the form: from 100 million the short form with a unit, from 1000 a whole
    // number with doubles rounded up (1234.2 gives "1.235"), and below that up to three decimals
    // (12.3456 gives "12,346").
    if (std::fabs(number) >= 100000000)
        return compactLong(number);
    if (std::fabs(number) >= 1000)
        return value.isInteger() ? numberFormat(value) : numberFormat(std::ceil(number));
    return value.isInteger() ? numberFormat(value) : numberFormat(textWholeAsInteger(number));
}

QString compactLongTextFromText(const QString &text)
{
    const auto number = textReadDouble(text);
    if (!number)
        return QStringLiteral("-");
    return compactLongText(NumberValue(*number));
}

// Unlike compactLongText, this neither shortens large amounts nor rounds up: 150000000 stays
// "150.000.000".
QString compactLongTextForBuySell(NumberValue value)
{
    if (value.isNull())
        return QStringLiteral("-");
    if (value.toDouble() == 0)
        return QStringLiteral("-");
    return value.isInteger() ? numberFormat(value)
                             : numberFormat(textWholeAsInteger(value.toDouble()));
}

QString compactLongTextForBuySellFromText(const QString &text)
{
    const auto number = textReadDouble(text);
    if (!number)
        return text;
    return compactLongTextForBuySell(NumberValue(*number));
}

QString formatDoubleDividend(double value)
{
    const QString text = shortestDoubleText(value);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // More than three decimals is taken as noise: 0.1 + 0.2 reads "0.30000000000000004" and is
    // rounded by compatDividendValue to "0,30", while a plain 0.3 gives "0,3".
    if (dot >= 0 && text.size() - dot - 1 > 3)
        return compatDividendValue(value);
    return compactLongText(NumberValue(value));
}

QString compatDividendValue(double value)
{
    const double x = textRoundFixed(value, 3);
    if (!std::isfinite(x))
        return QStringLiteral("-");
    if (x >= 1000000000)
        return doubleFormat(std::ceil(x / 1000000000));
    if (x >= 1000)
        return doubleFormat(x);
    if (x > -1 && x < 0)
        return QStringLiteral("-0") + doubleFormat(std::fabs(x));
    if (x >= 0 && x < 1)
        return QStringLiteral("0") + doubleFormat(x);
    // The remaining values keep just the decimals they need after rounding to three places: 12.5
    // gives "12,5", and 12.0, whose decimals read as 0, gives "12".
    const QString text = shortestDoubleText(x);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return numberFormat(x);
    const QString decimals = text.mid(dot + 1);
    if (decimals.toLongLong() == 0)
        return text.left(dot);
    return fixedDecimalsFormat(x, int(decimals.size()));
}

QString formatQuantityForTransaction(double first, double second)
{
    // Keeps "." as decimal point and the ".0" of whole numbers: 50 gives "50.0", 1.23456 gives
    // "1.235".
    auto quantityText = [](double value) -> QString {
        const QString text = shortestDoubleText(value);
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0 && text.size() - dot - 1 > 3)
            return QString::number(value, 'f', 3);
        return text;
    };
    return quantityText(second) + QStringLiteral(" / ") + quantityText(first);
}

qint64 parseToInt(const QVariant &value)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    // A number too large for qint64 also fails the conversion and gives 0.
    const qint64 number = textVariantForm(value).trimmed().toLongLong(&ok, 10);
    return ok ? number : 0;
}

double parseToDouble(const QVariant &value)
{
    if (value.isNull())
        return 0;
    const auto number = textReadDouble(textVariantForm(value));
    // Only NaN is replaced; an infinity is passed on to the caller.
    if (!number || std::isnan(*number))
        return 0;
    return *number;
}

QString shortestDoubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // Zero lies below the plain range tested further down and would otherwise get an exponent.
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buffer[400];
    const double absolute = std::fabs(value);
    // Magnitudes from 1e-6 up to, but not including, 1e21 are written without an exponent.
    // to_chars writes whole values without a point, so ".0" is added.
    if (absolute >= 1e-6 && absolute < 1e21) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
        QString text = QString::fromLatin1(buffer, end - buffer);
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        return text;
    }
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    // "1.5e-07" -> "1.5e-7", "1e+21" stays.
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    // Skips the "e" and the sign, which to_chars always writes; the loop leaves at least one
    // digit.
    QString exponent = text.mid(e + 2);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return text.left(e + 2) + exponent;
}

QString decimalValue(NumberValue value)
{
    const QLocale locale = QLocale::system();
    TextDecimalPattern pattern;
    // Qt returns the separators as strings; the pattern holds one character, so only the first is
    // used, with a fallback for a locale that has none.
    pattern.groupSeparator =
        locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    pattern.decimalSeparator =
        locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    QString text = textFormat(value, pattern);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

} // namespace text_helper

namespace pricing_helper {

// The counterpart of text_helper::formatPercentText for a value that is already a number; a
// non-finite one gives "-%".
QString formatPercent(double value)
{
    return text_helper::compatDoubleText(value * 100, 2) + QStringLiteral("%");
}

} // namespace pricing_helper

} // namespace tovra
