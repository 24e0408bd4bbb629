/*
 * Maps each invite operation to one route name and sends them all through pushRoute(), which
 * pushes the route and gives the result to launchRoute. The argument is moved along untouched, so
 * its type is a matter between the caller and the target screen.
 */
#include "features/ekyc/navigation/invite_me_navigator.h"

#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::ekyc {

InviteMeNavigatorImpl::InviteMeNavigatorImpl(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

// QLatin1String does not copy the text, so `name` must stay valid through the push; the route
// constants passed here do.
void InviteMeNavigatorImpl::pushRoute(const char *name, std::any argument)
{
    launchRoute(nullptr, m_navigation.push(QLatin1String(name), std::move(argument)));
}

void InviteMeNavigatorImpl::startV2(std::any argument)
{
    pushRoute(routes::kInviteMeV2, std::move(argument));
}
void InviteMeNavigatorImpl::toFilter(std::any argument)
{
    pushRoute(routes::kMonthFilter, std::move(argument));
}
// Pushes the same route as DetailCampaignNavigatorImpl::start(), so a change to the expected
// argument concerns both.
void InviteMeNavigatorImpl::toDetailCampaign(std::any argument)
{
    pushRoute(routes::kDetailCampaign, std::move(argument));
}
void InviteMeNavigatorImpl::toTermOfCondition(std::any argument)
{
    pushRoute(routes::kInvitationCondition, std::move(argument));
}
void InviteMeNavigatorImpl::toReward(std::any argument)
{
    pushRoute(routes::kAward, std::move(argument));
}
void InviteMeNavigatorImpl::toMyInvitations(std::any argument)
{
    pushRoute(routes::kInvitations, std::move(argument));
}
void InviteMeNavigatorImpl::toQrPreview(std::any argument)
{
    pushRoute(routes::kQrPreview, std::move(argument));
}
void InviteMeNavigatorImpl::toEditReferralCode(std::any argument)
{
    pushRoute(routes::kEditReferralCide, std::move(argument));
}

} // namespace tovra::ekyc
