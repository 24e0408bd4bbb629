/*
 * Registers the navigator in the global container; its factory looks up the navigation service
 * when first run.
 */
#include "features/trading/trading_injector.h"

#include "core/registry/container.h"
#include "features/trading/navigation/trading_navigator_impl.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::trading {

Container &tradingInjector()
{
    return locator();
}

QCoro::Task<> TradingInjector::initDI()
{
    // Keeps a navigator registered earlier and lets initDI run again without a second
    // registration.
    if (!container().isRegistered<TradingNavigator>())
        container().registerLazySingleton<TradingNavigator>([] {
            return std::make_unique<TradingNavigatorImpl>(locator().get<NavigationServiceType>());
        });
    co_await container().allReady();
}

} // namespace tovra::trading
