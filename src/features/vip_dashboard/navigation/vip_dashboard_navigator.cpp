/*
 * Opens the plan page by resolving the premium feature's navigator on each call, which therefore
 * must be registered there by then.
 */
#include "features/vip_dashboard/navigation/vip_dashboard_navigator.h"

#include "core/registry/container.h"
#include "features/premium/navigation/current_plan_navigator.h"
#include "features/premium/premium_injector.h"

namespace tovra::vip_dashboard {

void VipDashboardNavigatorImpl::toSubscription()
{
    premium::premiumInjector().get<premium::CurrentPlanNavigator>().start();
}

} // namespace tovra::vip_dashboard
