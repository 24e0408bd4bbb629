#pragma once

#include <QStringList>

namespace tovra {
class RouteTable;
}

namespace tovra::watch_list_v2 {

class WatchListBloc;

/// The all-lists page, "/watch_list_v2/all".
void registerWatchListV2Pages(RouteTable &table);

/// Gives the market's stock lists the followed symbols, the add-to-lists sheet, the list
/// writes of their picker and the recent searches.
void installStockListWatchHooks();

/// The symbols the stock lists mark as watched: those of the stored lists. A user with none,
/// shown the VN30 group in their place, watches nothing yet and can pick from it.
[[nodiscard]] QStringList watchedSymbolsOf(const WatchListBloc &bloc);

} // namespace tovra::watch_list_v2
