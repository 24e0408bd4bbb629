/*
 * Loads the figure explanations from a stored JSON page on first use and keeps them for the life
 * of the process; lookups by key go through that one table, while the sheet's chip keys are a
 * separate fixed list.
 */
#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"
#include "features/market/ui/help_pages.h"

#include <nlohmann/json.hpp>

namespace tovra::market {

const QList<std::pair<QString, IndicatorMeaningEntry>> &indicatorMeaningV2()
{
    // The initialiser runs once, so a failed load is kept too and is not tried again.
    static const QList<std::pair<QString, IndicatorMeaningEntry>> table = [] {
        QList<std::pair<QString, IndicatorMeaningEntry>> entries;
        try {
            const json::Json stored =
                json::parse(helpPage(QStringLiteral("stock_indicator_meanings.json")).toUtf8());
            // Entries appended before a JsonFormatError stay in the table; a failure in parsing
            // itself leaves it empty.
            json::forEachItem(stored, [&entries](const json::Json &item) {
                entries.append({json::requireString(item, "key"),
                                {json::requireString(item, "title"),
                                 json::requireString(item, "description")}});
            });
        } catch (const json::JsonFormatError &) {
            debugLog(QStringLiteral("help: the stock indicator meanings are unreadable"));
        }
        return entries;
    }();
    return table;
}

QString indicatorMeaningDescription(const QString &key)
{
    // A linear search in stored order, so the first entry wins if a key occurs twice.
    for (const auto &[name, entry] : indicatorMeaningV2())
        if (name == key)
            return entry.description;
    return {};
}

const QStringList &stockIndicatorSheetKeys()
{
    static const QStringList keys{QStringLiteral("pe"),         QStringLiteral("pb"),
                                  QStringLiteral("eps"),        QStringLiteral("market_cap"),
                                  QStringLiteral("revenue"),    QStringLiteral("profit"),
                                  QStringLiteral("fair_value"), QStringLiteral("trade_signal")};
    return keys;
}

} // namespace tovra::market
