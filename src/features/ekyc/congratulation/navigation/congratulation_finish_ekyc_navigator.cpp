/*
 * Opens three routes through launchRoute. start() and toMainTabBar() use pushAndRemoveUntil with
 * only a route name, while toVN30() adds its page on top of the stack.
 */
#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"

#include "features/ekyc/ekyc_routes.h"
#include "features/market/market_routes.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

CongratulationFinishEkycNavigatorImpl::CongratulationFinishEkycNavigatorImpl(
    NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void CongratulationFinishEkycNavigatorImpl::start()
{
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(ekyc::kEkycCongratulationFinishRoute));
}

void CongratulationFinishEkycNavigatorImpl::toVN30()
{
    // A plain push, so the page that was showing stays beneath and can be returned to. The text is
    // the route's argument.
    launchRoute(nullptr,
                m_navigation.push(market::kMarketCompanySectorRoute, QStringLiteral("vn30")));
}

void CongratulationFinishEkycNavigatorImpl::toMainTabBar()
{
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(kMainTabBarRoute));
}

} // namespace tovra::ekyc
