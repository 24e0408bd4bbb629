/*
 * Pushes the campaign detail route through the navigation service it was given and hands the push
 * to launchRoute, so the caller gets no result to await.
 */
#include "features/ekyc/campaign/navigation/detail_campaign_navigator.h"

#include "features/ekyc/campaign/referral_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

DetailCampaignNavigatorImpl::DetailCampaignNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void DetailCampaignNavigatorImpl::start(DetailCampaignArgs args)
{
    launchRoute(nullptr, m_navigation.push(kDetailCampaignRoute, std::move(args)));
}

} // namespace tovra::ekyc
