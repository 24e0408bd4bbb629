#pragma once

#include "features/portfolio/navigation/portfolio_navigator_impl.h"

namespace tovra::portfolio {

/// Installed by the application's wiring before the navigator is first built.
void setPortfolioNavigatorHooks(PortfolioNavigatorHooks hooks);
[[nodiscard]] PortfolioNavigatorHooks portfolioNavigatorHooks();

} // namespace tovra::portfolio
