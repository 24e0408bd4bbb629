/*
 * Keeps a container private to this feature and registers the dashboard's navigator in it, for the
 * page factory to resolve.
 */
#include "features/vip_dashboard/vip_dashboard_injector.h"

#include "core/registry/container.h"
#include "features/vip_dashboard/navigation/vip_dashboard_navigator.h"

namespace tovra::vip_dashboard {

Container &vipDashboardInjector()
{
    // Created on the first call and shared by all later ones, so registrations and lookups meet in
    // the same object.
    static Container container;
    return container;
}

QCoro::Task<> VipDashboardInjector::initDI()
{
    Container &c = container();
    c.registerLazySingleton<VipDashboardNavigator>(
        [] { return std::make_unique<VipDashboardNavigatorImpl>(); });
    co_await c.allReady();
}

} // namespace tovra::vip_dashboard
