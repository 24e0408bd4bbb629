/*
 * Turns each move between the invite pages into one push on the navigation service, with the typed
 * route key fixing which argument goes along. The pushes are handed to launchRoute and nothing is
 * returned, so a page hears back only through callbacks carried in the arguments.
 */
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"

#include "features/ekyc/campaign/referral_routes.h"
#include "features/promotion/promotion_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"

namespace tovra::ekyc {

InviteMeNavigatorImpl::InviteMeNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

void InviteMeNavigatorImpl::startV2()
{
    launchRoute(nullptr, m_navigation.push(kInviteMeV2Route));
}

void InviteMeNavigatorImpl::toFilter(MonthFilterArgs args)
{
    launchRoute(nullptr, m_navigation.push(kMonthFilterRoute, std::move(args)));
}

void InviteMeNavigatorImpl::toDetailCampaign(DetailCampaignArgs args)
{
    // Same route and arguments as DetailCampaignNavigatorImpl::start, so the two must change
    // together.
    launchRoute(nullptr, m_navigation.push(kDetailCampaignRoute, std::move(args)));
}

void InviteMeNavigatorImpl::toTermOfCondition()
{
    launchRoute(nullptr, m_navigation.push(kInvitationConditionRoute));
}

void InviteMeNavigatorImpl::toReward(std::optional<int> tab)
{
    // The awards page belongs to the promotion feature, so its key comes from there; an empty tab
    // is passed on as it is.
    launchRoute(nullptr, m_navigation.push(promotion::kAwardRoute, tab));
}

void InviteMeNavigatorImpl::toMyInvitations(std::optional<MyAchievement> achievement)
{
    launchRoute(nullptr, m_navigation.push(kInvitationsRoute, std::move(achievement)));
}

void InviteMeNavigatorImpl::toQrPreview(QrPreviewArgs args)
{
    launchRoute(nullptr, m_navigation.push(kQrPreviewRoute, std::move(args)));
}

void InviteMeNavigatorImpl::toEditReferralCode(EditReferralCodeArgs args)
{
    launchRoute(nullptr, m_navigation.push(kEditReferralCideRoute, std::move(args)));
}

} // namespace tovra::ekyc
