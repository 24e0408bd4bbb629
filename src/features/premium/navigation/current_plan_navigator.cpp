/*
 * Opens the plan page by pushing its route and leaves it by popping. The pop names no route, so it
 * belongs to a moment when the plan page is on top.
 */
#include "features/premium/navigation/current_plan_navigator.h"

#include "features/premium/premium_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::premium {

void CurrentPlanNavigatorImpl::start()
{
    launchRoute(nullptr, m_navigation.push(premium::kPremiumCurrentPlanRoute));
}

void CurrentPlanNavigatorImpl::pop()
{
    m_navigation.pop();
}

} // namespace tovra::premium
