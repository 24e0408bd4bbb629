/*
 * Pairs each list route's name with the type of argument its page takes, so registering and
 * opening a page can share one typed key.
 */
#pragma once

#include "features/watch_list/data/model/watch_list.h"
#include "features/watch_list/ui/detail/watch_list_detail_screen.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::watch_list {

inline constexpr RouteKey<WatchListDetailScreen::Args> kWatchListRoute{routes::kWatchList};
inline constexpr RouteKey<WatchList> kWatchListEditRoute{routes::kWatchListEdit};
inline constexpr RouteKey<WatchList> kWatchListAddRoute{routes::kWatchListAdd};

} // namespace tovra::watch_list
