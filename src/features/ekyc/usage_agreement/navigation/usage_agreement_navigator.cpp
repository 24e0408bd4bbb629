/*
 * Opens the agreement route and later hands over to the finished screen. The navigation service is
 * held by reference and must outlive this object.
 */
#include "features/ekyc/usage_agreement/navigation/usage_agreement_navigator.h"

#include "core/registry/container.h"
#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/ekyc_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

UsageAgreementNavigatorImpl::UsageAgreementNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void UsageAgreementNavigatorImpl::start()
{
    launchRoute(nullptr, m_navigation.push(ekyc::kEkycUsageAgreementRoute));
}

void UsageAgreementNavigatorImpl::toCongratulationFinish()
{
    // A registered navigator takes precedence. Otherwise a temporary one over the same navigation
    // service does the job and is destroyed as soon as its start() has returned.
    if (ekycInjector().isRegistered<CongratulationFinishEkycNavigator>()) {
        ekycInjector().get<CongratulationFinishEkycNavigator>().start();
        return;
    }
    CongratulationFinishEkycNavigatorImpl(m_navigation).start();
}

} // namespace tovra::ekyc
