/*
 * Adds the two referral navigators to the container that ekycInjector() returns, each under its
 * interface, and then waits until that container reports ready.
 */
#include "features/ekyc/campaign/referral_injector.h"

#include "core/registry/container.h"
#include "features/ekyc/campaign/navigation/detail_campaign_navigator.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/ekyc_injector.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::ekyc {

namespace {

template<class Interface, class Impl> void referralNavigator(Container &container)
{
    // Once per run, as the identity core's own classes.
    if (container.isRegistered<Interface>())
        return;
    // The factory asks locator(), not the container being filled, and only when it runs, so the
    // navigation service need not exist at registration.
    container.registerLazySingleton<Interface>(
        [] { return std::make_unique<Impl>(locator().get<NavigationServiceType>()); });
}

} // namespace

Container &ReferralInjector::container()
{
    return ekycInjector();
}

QCoro::Task<> ReferralInjector::initDI()
{
    Container &c = container();
    referralNavigator<InviteMeNavigator, InviteMeNavigatorImpl>(c);
    referralNavigator<DetailCampaignNavigator, DetailCampaignNavigatorImpl>(c);
    // On a second run both registrations are skipped and this wait is all that remains.
    co_await c.allReady();
}

} // namespace tovra::ekyc
