#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"

#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

BenefitInvestmentNavigatorImpl::BenefitInvestmentNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void BenefitInvestmentNavigatorImpl::start(bool flag)
{
    launchRoute(nullptr,
                m_navigation.pushAndRemoveUntil(QLatin1String(routes::kBenefitInvestment), flag));
}

void BenefitInvestmentNavigatorImpl::toHomePage(bool flag)
{
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(QLatin1String(routes::kMainTabBar), flag));
}

void BenefitInvestmentNavigatorImpl::toOnboarding()
{
    // The onboarding navigator of the sign-in feature pushes the same route with true.
    launchRoute(nullptr, m_navigation.push(QLatin1String(routes::kOnboarding), true));
}

} // namespace tovra::ekyc
