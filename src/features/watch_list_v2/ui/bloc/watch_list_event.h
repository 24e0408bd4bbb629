/*
 * Defines the messages the watch-list holder accepts, one plain struct per request, joined in a
 * variant so that a handler is chosen by type. Structs without fields carry their whole meaning in
 * their type.
 */
#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace tovra::watch_list_v2 {

struct GetPortfolio
{};
struct GetRecentStockSearch
{};
struct GetWatchList
{
    /// The list to show once loaded, when the change that asked for the load names one.
    QString targetId;
};
struct GetVN30
{};
struct WatchListChangeTab
{
    QString id;
};
struct GetCompanyBySymbol
{
    QStringList symbols;
};
struct CreateWatchList
{
    // The create sheet fills in only the name and the stocks.
    watch_list::WatchList watchList;
};
struct UpdateWatchList
{
    // The whole list, not a difference: the detail screen sends its copy with the name or the
    // stocks already replaced.
    watch_list::WatchList watchList;
};
struct UpdateMultiWatchList
{
    QList<watch_list::WatchList> data;
};
struct DeleteWatchList
{
    QStringList ids;
};
struct UpdateRecentStock
{
    QStringList symbols;
};
struct RefreshPortfolio
{};
struct RefreshState
{};

using WatchListEvent =
    std::variant<GetPortfolio, GetRecentStockSearch, GetWatchList, GetVN30, WatchListChangeTab,
                 GetCompanyBySymbol, CreateWatchList, UpdateWatchList, UpdateMultiWatchList,
                 DeleteWatchList, UpdateRecentStock, RefreshPortfolio, RefreshState>;

} // namespace tovra::watch_list_v2
