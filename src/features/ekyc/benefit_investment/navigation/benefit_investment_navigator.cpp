/*
 * Replaces the route stack with the simulator or the main tab bar, and leads on to onboarding
 * through a function registered from outside. setBenefitOnboardingOpener() must have been given a
 * callable before toOnboarding() runs, since calling an empty std::function throws.
 */
#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"

#include "features/ekyc/ekyc_routes.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

namespace {

std::function<void()> &onboardingOpener()
{
    // Being local to the function, the holder is built on first use, so registration does not
    // depend on static initialisation order.
    static std::function<void()> open;
    return open;
}

} // namespace

void setBenefitOnboardingOpener(std::function<void()> open)
{
    onboardingOpener() = std::move(open);
}

BenefitInvestmentNavigatorImpl::BenefitInvestmentNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void BenefitInvestmentNavigatorImpl::start(bool flag)
{
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(ekyc::kBenefitInvestmentRoute, flag));
}

void BenefitInvestmentNavigatorImpl::toHomePage(bool flag)
{
    // The main tab bar reads no argument.
    Q_UNUSED(flag);
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(kMainTabBarRoute));
}

void BenefitInvestmentNavigatorImpl::toOnboarding()
{
    onboardingOpener()();
}

} // namespace tovra::ekyc
