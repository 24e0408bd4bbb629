/*
 * Typed key of the plan page, used by both its registration and the navigator's push.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::premium {

inline constexpr RouteKey<void> kPremiumCurrentPlanRoute{routes::kPremiumCurrentPlan};

} // namespace tovra::premium
