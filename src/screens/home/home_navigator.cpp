/*
 * Turns the home's taps into page changes. Some methods push a named route on the navigation
 * service through open(); others look up a feature's own navigator in that feature's injector at
 * the time of the call and start it. No state is kept between calls beyond the reference to the
 * service.
 */
#include "screens/home/home_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/ekyc/campaign/navigation/detail_campaign_navigator.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/magazine/magazine_injector.h"
#include "features/magazine/magazine_pages.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/promotion/promotion_routes.h"
#include "features/saving_product/saving_product_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::screens {

// Only a reference is stored, so the service must outlive this navigator.
HomeNavigatorImpl::HomeNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
{}

void HomeNavigatorImpl::toEkyc()
{
    authentication::authenticationInjector().get<authentication::OnboardingNavigator>().start(true);
}

void HomeNavigatorImpl::toDeposit(const account::UserInfoV2 &userInfo)
{
    // When the gate refuses, no page is pushed. toSaving() has no such check: the grid takes its
    // own as passSavingsGate.
    if (locator().get<account::VerificationGate>().checkEkycCondition(userInfo))
        open(m_navigation.push(deposit_withdraw::kDwDepositInputRoute));
}

void HomeNavigatorImpl::toMarketPlace()
{
    market::marketInjector().get<market::MarketPlaceNavigator>().start();
}

void HomeNavigatorImpl::toEducation()
{
    magazine::magazineInjector().get<magazine::EducationNavigator>().start();
}

void HomeNavigatorImpl::toInviteMe()
{
    ekyc::ekycInjector().get<ekyc::InviteMeNavigator>().startV2();
}

void HomeNavigatorImpl::toAward()
{
    open(m_navigation.push(promotion::kAwardRoute));
}

void HomeNavigatorImpl::toDetailCampaign(const QString &id)
{
    ekyc::ekycInjector().get<ekyc::DetailCampaignNavigator>().start(
        ekyc::DetailCampaignArgs{id, true});
}

void HomeNavigatorImpl::toEduIntroduce()
{
    // After the dialogs already asked for (the terms update), never on top of them.
    NavigationServiceType &navigation = m_navigation;
    // The lambda may run after this method has returned. It captures the service itself rather
    // than this object, so it does not depend on the navigator still being there.
    navigation.afterOverlays(nullptr,
                             [&navigation] { magazine::showEducationFirstTimeUser(navigation); });
}

void HomeNavigatorImpl::toSaving()
{
    open(m_navigation.push(saving_product::kSavingMainRoute));
}

void HomeNavigatorImpl::open(QCoro::Task<std::any> pushing)
{
    // The task can only be moved, not copied. The value the pushed page may give back is not used.
    launch(nullptr, std::move(pushing));
}

} // namespace tovra::screens
