#include "features/community_portfolio/cm_portfolio_injector.h"

#include "core/registry/container.h"

namespace tovra::community_portfolio {

Container &cmPortfolioInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> CmPortfolioInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::community_portfolio
