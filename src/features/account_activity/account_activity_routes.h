/*
 * Ties the route's name to its optional tab index, so registering and pushing share one argument
 * type.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

#include <optional>

namespace tovra::account_activity {

inline constexpr RouteKey<std::optional<int>> kMainTabBarAccountAccountActivityRoute{
    routes::kMainTabBarAccountAccountActivity};

} // namespace tovra::account_activity
