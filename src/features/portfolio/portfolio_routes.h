/*
 * Binds the sector page's route name to its argument type, PortfolioSectorArgs, in one typed key.
 */
#pragma once

#include "features/portfolio/ui/portfolio_sector_detail_screen.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::portfolio {

inline constexpr RouteKey<PortfolioSectorArgs> kPortfolioSectorRoute{routes::kPortfolioSector};

} // namespace tovra::portfolio
