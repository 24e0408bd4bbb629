/*
 * Defines the dashboard's route key; void marks a page without an argument.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::vip_dashboard {

inline constexpr RouteKey<void> kVipDashboardRoute{routes::kVipDashboard};

} // namespace tovra::vip_dashboard
