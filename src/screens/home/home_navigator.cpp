#include "screens/home/home_navigator.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/account/domain/verification_gate.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/ekyc/campaign/navigation/detail_campaign_navigator.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::screens {

HomeNavigatorImpl::HomeNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
{}

void HomeNavigatorImpl::toEkyc()
{
    authentication::authenticationInjector().get<authentication::OnboardingNavigator>().start(true);
}

void HomeNavigatorImpl::toDeposit(const account::UserInfoV2 &userInfo)
{
    if (locator().get<account::VerificationGate>().checkEkycCondition(userInfo))
        push(routes::kDwDepositInput);
}

void HomeNavigatorImpl::toMarketPlace()
{
    market::marketInjector().get<market::MarketPlaceNavigator>().start();
}

void HomeNavigatorImpl::toEducation()
{
    push(routes::kEducation);
}

void HomeNavigatorImpl::toInviteMe()
{
    ekyc::ekycInjector().get<ekyc::InviteMeNavigator>().startV2();
}

void HomeNavigatorImpl::toAward()
{
    push(routes::kAward);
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
    navigation.afterOverlays(nullptr, [&navigation] {
        navigation.showMessageDialog(
            i18n(QStringLiteral("home_edu_introduce_message")),
            i18n(QStringLiteral("home_edu_introduce_button")), [&navigation] {
                TrackingService::shared().trackFirebaseEvent(QStringLiteral("edu_1st_time_user"));
                launch(nullptr, navigation.push(QLatin1String(routes::kEducation)));
            });
    });
}

void HomeNavigatorImpl::toSaving()
{
    push(routes::kSavingMain);
}

void HomeNavigatorImpl::push(const char *route)
{
    launch(nullptr, m_navigation.push(QLatin1String(route)));
}

} // namespace tovra::screens
