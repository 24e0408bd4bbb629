#pragma once

class QWidget;

namespace tovra {
class RouteTable;
}

namespace tovra::watch_list {

/// The first-generation list screens: "/watch_list", "/watch_list/edit", "/watch_list/add".
void registerWatchListPages(RouteTable &table);

struct WatchList;
/// The members of `list` with their live prices, read-only, for pages of other features.
[[nodiscard]] QWidget *liveMemberList(const WatchList &list);

} // namespace tovra::watch_list
