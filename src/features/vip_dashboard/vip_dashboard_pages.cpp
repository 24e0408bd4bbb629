/*
 * Registers the VIP dashboard page. Each time the factory runs it makes a new notifier around the
 * navigator from the feature's container, then hands it to a new screen that owns it.
 */
#include "features/vip_dashboard/vip_dashboard_pages.h"

#include "core/registry/container.h"
#include "features/vip_dashboard/navigation/vip_dashboard_navigator.h"
#include "features/vip_dashboard/ui/vip_dashboard_change_notifier.h"
#include "features/vip_dashboard/ui/vip_dashboard_screen.h"
#include "features/vip_dashboard/vip_dashboard_injector.h"
#include "features/vip_dashboard/vip_dashboard_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::vip_dashboard {

void registerVipDashboardPages(RouteTable &table, NavigationServiceType &navigation)
{
    // The navigation service is captured by reference, also by the back handler, so it must
    // outlive the table's factory and the screens.
    table.registerPage(kVipDashboardRoute, [&navigation]() -> QWidget * {
        auto notifier = std::make_unique<VipDashboardChangeNotifier>(
            vipDashboardInjector().get<VipDashboardNavigator>());
        return new VipDashboardScreen(std::move(notifier), [&navigation] { navigation.pop(); });
    });
}

} // namespace tovra::vip_dashboard
