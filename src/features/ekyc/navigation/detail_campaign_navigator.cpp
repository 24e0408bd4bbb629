/*
 * Opens the campaign detail by pushing its route with the caller's argument and giving the result
 * to launchRoute; start() returns nothing to wait on.
 */
#include "features/ekyc/navigation/detail_campaign_navigator.h"

#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

// Only a reference is kept, so the navigation service must outlive this object.
DetailCampaignNavigatorImpl::DetailCampaignNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void DetailCampaignNavigatorImpl::start(std::any argument)
{
    launchRoute(nullptr,
                m_navigation.push(QLatin1String(routes::kDetailCampaign), std::move(argument)));
}

} // namespace tovra::ekyc
