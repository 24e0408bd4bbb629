#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"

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
    launchRoute(nullptr,
                m_navigation.pushAndRemoveUntil(QLatin1String(routes::kEkycCongratulationFinish)));
}

void CongratulationFinishEkycNavigatorImpl::toVN30()
{
    launchRoute(nullptr, m_navigation.push(QLatin1String(routes::kMarketCompanySector),
                                           QStringLiteral("vn30")));
}

} // namespace tovra::ekyc
