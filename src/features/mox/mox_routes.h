/*
 * Wraps the contest's three route names in typed keys, so navigation code passes a RouteKey
 * instead of a bare name.
 */
#pragma once

#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::mox {

inline constexpr RouteKey<void> kMoxOverviewRoute{routes::kMoxOverview};
inline constexpr RouteKey<void> kMoxContestantRoute{routes::kMoxContestant};
inline constexpr RouteKey<void> kMoxRegisterRoute{routes::kMoxRegister};

} // namespace tovra::mox
