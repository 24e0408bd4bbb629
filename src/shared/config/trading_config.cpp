/*
 * Provides fixed defaults for stock search and for the trading functions. Each list or map is a
 * function-local static, built on the first call and returned by reference, so callers share one
 * object that lives until the process ends.
 */
#include "shared/config/trading_config.h"

#include "core/i18n.h"

namespace tovra {

const QStringList &TradingConfig::defaultSuggestions()
{
    // Search words, not labels: they match the market's names, which are Vietnamese.
    static const QStringList suggestions{QStringLiteral("Chứng quyền"), QStringLiteral("ETF"),
                                         QStringLiteral("Ngân hàng"),
                                         QStringLiteral("Bất động sản"), QStringLiteral("Dầu khí")};
    return suggestions;
}

const QStringList &TradingConfig::searchKeyWords()
{
    // The translations are fixed at this first call, so the translator has to be ready by then,
    // and a later language change does not alter the list.
    static const QStringList words{
        i18n(QStringLiteral("search_typing_1")), i18n(QStringLiteral("search_typing_2")),
        i18n(QStringLiteral("search_typing_3")), i18n(QStringLiteral("search_typing_4")),
        i18n(QStringLiteral("search_typing_default"))};
    return words;
}

const QMap<QString, bool> &TradingConfig::defaultFunctions()
{
    static const QMap<QString, bool> functions{{QStringLiteral("withdraw"), false},
                                               {QStringLiteral("deposit"), true},
                                               {QStringLiteral("buy"), true},
                                               {QStringLiteral("sell"), true}};
    return functions;
}

} // namespace tovra
