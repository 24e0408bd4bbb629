/*
 * Ties two route names to `RouteKey<void>` constants, each one object shared program-wide.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra {

inline constexpr RouteKey<void> kMainTabBarRoute{routes::kMainTabBar};
inline constexpr RouteKey<void> kWalkthroughRoute{routes::kWalkthrough};

} // namespace tovra
