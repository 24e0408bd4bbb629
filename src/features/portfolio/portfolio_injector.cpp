#include "features/portfolio/portfolio_injector.h"

#include "core/registry/container.h"

namespace tovra::portfolio {

Container &portfolioInjector()
{
    return locator();
}

QCoro::Task<> PortfolioInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::portfolio
