/*
 * Formats doubles for chart labels and counts the decimals that prices need. The compact and fixed
 * forms go through `fixedText`, the decimal counts through `plainText`, and both of these handle
 * non-finite values first.
 */
#include "candle_chart/utils/number_util.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tovra::candle_chart::NumberUtil {

namespace {

std::optional<QString> nonFiniteText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return std::nullopt;
}

} // namespace

QString format(double n)
{
    // The unit is chosen before rounding, so 999999 becomes "1000.00K" and not "1.00M". Negative
    // values fail each test and are written in full with four decimals.
    if (n >= 1000000000)
        return fixedText(n / 1000000000, 2) % QStringLiteral("B");
    if (n >= 1000000)
        return fixedText(n / 1000000, 2) % QStringLiteral("M");
    if (n >= 10000)
        return fixedText(n / 1000, 2) % QStringLiteral("K");
    return fixedText(n, 4);
}

QString plainText(double d)
{
    if (const auto special = nonFiniteText(d))
        return *special;
    QString text = QString::number(d, 'f', QLocale::FloatingPointShortest);
    // Integral values come without a point, so ".0" is added and they count as having one decimal.
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString fixedText(double d, int decimals)
{
    if (const auto special = nonFiniteText(d))
        return *special;
    return QString::number(d, 'f', decimals);
}

int getDecimalLength(double d)
{
    const QString text = plainText(d);
    const auto dot = text.indexOf(QLatin1Char('.'));
    // Only the non-finite texts have no point; they count 0 and so never raise the maximum.
    return dot < 0 ? 0 : int(text.size() - dot - 1);
}

int getMaxDecimalLength(double a, double b, double c, double d)
{
    return std::max(
        {getDecimalLength(a), getDecimalLength(b), getDecimalLength(c), getDecimalLength(d)});
}

} // namespace tovra::candle_chart::NumberUtil
