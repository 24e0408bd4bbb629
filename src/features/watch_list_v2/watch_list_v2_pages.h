#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::watch_list_v2 {

/// The all-lists page, "/watch_list_v2/all".
void registerWatchListV2Pages(RouteTable &table);

/// Gives the market's stock lists the followed symbols, the add-to-lists sheet, the list
/// writes of their picker and the recent searches.
void installStockListWatchHooks();

} // namespace tovra::watch_list_v2
