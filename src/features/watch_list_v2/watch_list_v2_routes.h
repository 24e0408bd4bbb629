/*
 * Declares one shared route key, typed void, for the all-lists page.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::watch_list_v2 {

inline constexpr RouteKey<void> kWatchListV2AllRoute{routes::kWatchListV2All};

} // namespace tovra::watch_list_v2
