#pragma once

#include "features/market/stock_kit/stock_list/stock_list_types.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tovra::market {

/// The stocks picked on the standalone page for a watch list, with its limit of 20.
class StockListPicker
{
public:
    explicit StockListPicker(StockListWatchList list) : m_list(std::move(list)) {}

    [[nodiscard]] const StockListWatchList &list() const { return m_list; }
    [[nodiscard]] const QStringList &picked() const { return m_picked; }
    [[nodiscard]] bool isPicked(const QString &symbol) const { return m_picked.contains(symbol); }
    /// The list's symbols plus the picks (a pick already in the list counts too).
    [[nodiscard]] int total() const { return int(m_list.symbols.size() + m_picked.size()); }
    [[nodiscard]] bool isOverLimit() const { return total() > kStockListMaxWatched; }
    /// "21/20".
    [[nodiscard]] QString counterText() const;

    /// Unpicks a picked symbol or picks another; false (nothing changed) when 20 are picked.
    [[nodiscard]] bool toggle(const QString &symbol);
    /// The toast that refuses "add", or none when the list may be stored.
    [[nodiscard]] std::optional<QString> refusal() const;
    /// The list with its symbols followed by the picks, each once.
    [[nodiscard]] StockListWatchList merged() const;

private:
    StockListWatchList m_list;
    QStringList m_picked;
};

} // namespace tovra::market
