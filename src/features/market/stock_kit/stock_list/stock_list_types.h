#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tovra::market {

struct Stock;

/// The watch list a stock list adds its picks to. The watch lists own the record; the market
/// sees only what the picker needs.
struct StockListWatchList
{
    QString id;
    QString name;
    QStringList symbols;

    bool operator==(const StockListWatchList &) const = default;
};

using OnSearched = std::function<void(const QString &keyword, int count)>;

/// The argument of "/market/stock_list".
struct StockListNavigatorDto
{
    /// After every search with a non-empty keyword.
    OnSearched onSearched;
    std::optional<StockListWatchList> watchList;
    /// Choosing mode: a row tap hands its symbol back here in place of opening the stock.
    std::function<void(const QString &symbol)> onChosen;
};

enum class StockListType : quint8 { paging };

/// What the stock lists take from the watch lists; each part may be empty.
struct StockListWatchHooks
{
    /// Every symbol of the user's watch lists.
    std::function<QStringList()> watchedSymbols;
    /// The add-to-watch-lists sheet of one symbol.
    std::function<void(const QString &symbol)> openAddSheet;
    /// Stores a list picked on the standalone page.
    std::function<void(const StockListWatchList &list)> updateWatchList;
    /// Records a symbol tapped in a search among the recently searched.
    std::function<void(const QString &symbol)> updateRecentStock;
    /// The watch lists' failure toast, and its removal when the screen that showed it closes.
    std::function<void(const QString &message)> showFailure;
    std::function<void()> closeFailure;
};
void setStockListWatchHooks(StockListWatchHooks hooks);
[[nodiscard]] const StockListWatchHooks &stockListWatchHooks();

/// Where the list's order and money buttons lead: order entry on a side, deposit, withdrawal.
struct StockListTradeHooks
{
    std::function<void(bool sell)> trade;
    std::function<void()> deposit;
    std::function<void()> withdraw;
};
void setStockListTradeHooks(StockListTradeHooks hooks);

/// The most symbols a watch list holds.
inline constexpr int kStockListMaxWatched = 20;

} // namespace tovra::market
