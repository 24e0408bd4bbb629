#pragma once

namespace tovra {
class RouteTable;
}

namespace tovra::watch_list {

/// The first-generation list screens: "/watch_list", "/watch_list/edit", "/watch_list/add".
void registerWatchListPages(RouteTable &table);

} // namespace tovra::watch_list
