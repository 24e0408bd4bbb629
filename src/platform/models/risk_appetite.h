/*
 * Pairs each risk profile with a fixed text, spelled like its enumerator except for `none`; the
 * two are kept in step by hand.
 */
#pragma once

#include <QString>

namespace tovra {

/// The risk profile the risk quiz produces.
enum class RiskAppetite {
    conservative,
    moderately_conservative,
    moderate,
    moderately_aggressive,
    aggressive,
    none
};

/// "conservative", …, "aggressive"; "--" for `none`.
[[nodiscard]] inline QString text(RiskAppetite appetite)
{
    switch (appetite) {
    case RiskAppetite::conservative:
        return QStringLiteral("conservative");
    case RiskAppetite::moderately_conservative:
        return QStringLiteral("moderately_conservative");
    case RiskAppetite::moderate:
        return QStringLiteral("moderate");
    case RiskAppetite::moderately_aggressive:
        return QStringLiteral("moderately_aggressive");
    case RiskAppetite::aggressive:
        return QStringLiteral("aggressive");
    case RiskAppetite::none:
        return QStringLiteral("--");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast. Without a
    // default case, compilers can warn when a new enumerator is left out.
    return QStringLiteral("--");
}

} // namespace tovra
