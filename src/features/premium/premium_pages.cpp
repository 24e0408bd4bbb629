/*
 * Registers the builder of the plan page. Each time it runs, it takes the navigator from the
 * feature's container, creates a new repository, puts both into a notifier and gives that to the
 * screen, which owns it from then on.
 */
#include "features/premium/premium_pages.h"

#include "core/registry/container.h"
#include "features/premium/data/premium_repository.h"
#include "features/premium/navigation/current_plan_navigator.h"
#include "features/premium/premium_injector.h"
#include "features/premium/premium_routes.h"
#include "features/premium/ui/current_plan_notifier.h"
#include "features/premium/ui/current_plan_screen.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::premium {

void registerPremiumPages(RouteTable &table, NavigationServiceType &navigation,
                          std::function<QCoro::Task<>()> refreshIdToken)
{
    // The navigation is captured by reference and must outlive the registered builder; the token
    // callback is copied, once more for each page.
    table.registerPage(kPremiumCurrentPlanRoute, [&navigation, refreshIdToken]() -> QWidget * {
        Container &c = premiumInjector();
        CurrentPlanNavigator &navigator = c.get<CurrentPlanNavigator>();
        auto notifier = std::make_unique<CurrentPlanNotifier>(CurrentPlanNotifier::Dependencies{
            .navigator = navigator,
            .repository = c.create<PremiumRepository>(),
            .navigation = navigation,
            .refreshIdToken = refreshIdToken,
        });
        // The navigator is a singleton of the container, so the reference in the back callback
        // stays valid after the builder returns.
        return new CurrentPlanScreen(std::move(notifier), [&navigator] { navigator.pop(); });
    });
}

} // namespace tovra::premium
