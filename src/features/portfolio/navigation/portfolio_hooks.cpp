/*
 * Holds the installed navigator and order hooks in function-local statics, which are built at
 * first use and start with empty functions.
 */
#include "features/portfolio/domain/portfolio_order_hooks.h"
#include "features/portfolio/navigation/portfolio_navigator_hooks.h"

namespace tovra::portfolio {

namespace {

PortfolioNavigatorHooks &navigatorHooks()
{
    static PortfolioNavigatorHooks hooks;
    return hooks;
}

PortfolioOrderHooks &orderHooks()
{
    static PortfolioOrderHooks hooks;
    return hooks;
}

} // namespace

void setPortfolioNavigatorHooks(PortfolioNavigatorHooks hooks)
{
    navigatorHooks() = std::move(hooks);
}

PortfolioNavigatorHooks portfolioNavigatorHooks()
{
    // Returns a copy, so hooks installed later do not reach a caller that already has one.
    return navigatorHooks();
}

void setPortfolioOrderHooks(PortfolioOrderHooks hooks)
{
    orderHooks() = std::move(hooks);
}

const PortfolioOrderHooks &portfolioOrderHooks()
{
    // A reference to the stored set, so later installs show through it.
    return orderHooks();
}

} // namespace tovra::portfolio
