#include "features/premium/navigation/current_plan_navigator.h"

#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::premium {

void CurrentPlanNavigatorImpl::start()
{
    launchRoute(nullptr, m_navigation.push(QLatin1String(routes::kPremiumCurrentPlan)));
}

void CurrentPlanNavigatorImpl::pop()
{
    m_navigation.pop();
}

} // namespace tovra::premium
