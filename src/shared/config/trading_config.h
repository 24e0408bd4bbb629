#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace tovra {

/// Defaults of the stock list and search.
class TradingConfig
{
public:
    [[nodiscard]] static const QStringList &defaultSuggestions();
    /// The search hints, translated when first read.
    [[nodiscard]] static const QStringList &searchKeyWords();
    [[nodiscard]] static const QMap<QString, bool> &defaultFunctions();
};

} // namespace tovra
