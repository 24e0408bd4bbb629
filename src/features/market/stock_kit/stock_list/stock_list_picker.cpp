/*
 * Counts, toggles and merges the picks made for a watch list, leaving the list it was opened with
 * unchanged.
 */
#include "features/market/stock_kit/stock_list/stock_list_picker.h"

#include "core/i18n.h"

namespace tovra::market {

QString StockListPicker::counterText() const
{
    return QString::number(total()) + QLatin1Char('/') + QString::number(kStockListMaxWatched);
}

bool StockListPicker::toggle(const QString &symbol)
{
    if (m_picked.removeOne(symbol))
        return true;
    // Only the picks are limited here; list plus picks may pass 20, and refusal() catches that.
    if (m_picked.size() >= kStockListMaxWatched)
        return false;
    m_picked.append(symbol);
    return true;
}

std::optional<QString> StockListPicker::refusal() const
{
    if (!isOverLimit())
        return std::nullopt;
    // 18 symbols and 5 picks make 23, so the count is 3.
    return i18n(QStringLiteral("stock_list_limit_unpick"),
                {{QStringLiteral("count"), QString::number(total() - kStockListMaxWatched)}});
}

StockListWatchList StockListPicker::merged() const
{
    StockListWatchList list = m_list;
    for (const QString &symbol : m_picked)
        if (!list.symbols.contains(symbol))
            list.symbols.append(symbol);
    return list;
}

} // namespace tovra::market
