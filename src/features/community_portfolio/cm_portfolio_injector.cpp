/*
 * Holds the feature's one container, created on first use; `initDI` has to run before the
 * portfolio service is requested from it.
 */
#include "features/community_portfolio/cm_portfolio_injector.h"

#include "core/registry/container.h"
#include "features/community_portfolio/data/cm_portfolio_service_impl.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

namespace tovra::community_portfolio {

Container &cmPortfolioInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> CmPortfolioInjector::initDI()
{
    // The client and base URL are looked up when the factory runs, not at registration.
    container().registerFactory<CmPortfolioService>([]() -> std::unique_ptr<CmPortfolioService> {
        return std::make_unique<CmPortfolioServiceImpl>(ApiManagerV2::shared(), Config::baseUrl());
    });
    co_await container().allReady();
}

} // namespace tovra::community_portfolio
