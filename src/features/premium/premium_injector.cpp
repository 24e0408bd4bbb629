/*
 * Wires the feature's objects into a container of its own. initDI has to run before the plan page
 * is built, because the page's builder looks up the navigator and the repository there.
 */
#include "features/premium/premium_injector.h"

#include "core/registry/container.h"
#include "features/premium/data/premium_api_service.h"
#include "features/premium/data/premium_repository.h"
#include "features/premium/navigation/current_plan_navigator.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::premium {

Container &premiumInjector()
{
    // Built on the first call; later calls get the same object.
    static Container container;
    return container;
}

QCoro::Task<> PremiumInjector::initDI()
{
    Container &c = container();
    c.registerLazySingleton<CurrentPlanNavigator>([] {
        return std::make_unique<CurrentPlanNavigatorImpl>(locator().get<NavigationServiceType>());
    });
    c.registerLazySingleton<PremiumApiService>([] {
        return std::make_unique<PremiumApiServiceImpl>(ApiManagerV2::shared(), Config::baseUrl());
    });
    // The factory makes a new repository for each page, but they all refer to the one lazy
    // service.
    c.registerFactory<PremiumRepository>([] {
        return std::make_unique<PremiumRepositoryImpl>(premiumInjector().get<PremiumApiService>());
    });
    co_await c.allReady();
}

} // namespace tovra::premium
