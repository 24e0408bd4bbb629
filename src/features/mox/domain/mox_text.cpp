/*
 * Formats ranks, profit ratios and contestant names for display, with a placeholder for each value
 * that is absent or blank.
 */
#include "features/mox/domain/mox_text.h"

#include "core/i18n.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace tovra::mox {

QString getRankString(std::optional<qint64> rank)
{
    return rank ? QString::number(*rank) : QStringLiteral("--");
}

QString getPnlString(std::optional<double> pnl)
{
    if (!pnl)
        return QStringLiteral("--");
    // std::round rounds halves away from zero.
    double rounded = std::round(*pnl * 100'000) / 100'000;
    // A small loss rounds to −0.0, which would print as "-0.000%".
    if (rounded == 0)
        rounded = 0;
    // Only a gain needs a sign added, since QString::number writes the minus of a loss itself.
    const QString sign = rounded != 0 && *pnl >= 0 ? QStringLiteral("+") : QString();
    // Five decimals of the ratio are three of the percent: 0.123456 was rounded to 0.12346 and
    // prints as 12.346.
    return sign + QString::number(rounded * 100, 'f', 3) + QLatin1Char('%');
}

QString genFirstName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return i18n(QStringLiteral("mox_contestant_default_name"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(blanks);
    if (words.size() == 1)
        return words.first();
    // At least two words are left here, so the index can't go below zero.
    return words.at(words.size() - 2) + QLatin1Char(' ') + words.last();
}

} // namespace tovra::mox
