/*
 * Turns the exits of the sign-up pages into route changes. Plain steps push a route through the
 * navigation service each navigator holds, while jumps into another flow take that flow's
 * navigator from its injector. The two legal texts leave the application through the desktop
 * instead. The route calls give tasks that launchRoute() takes over, so these methods return
 * nothing to wait for.
 */
#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/navigation/login_navigator.h"
#include "features/authentication/navigation/register_navigator_impl.h"
#include "features/authentication/navigation/register_referral_navigator_impl.h"
#include "features/authentication/navigation/register_verify_email_navigator_impl.h"
#include "features/authentication/ui/register/register_settings.h"
#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"
#include "features/ekyc/document_capture/ekyc_capture_routes.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/ekyc_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

#include <QDesktopServices>
#include <QUrl>

namespace tovra::authentication {

namespace {

void registerNavOpenLink(const QString &address, const QString &title)
{
    Q_UNUSED(title);
    // The desktop picks the program for the address, so the link opens outside the application and
    // the route stack stays as it was.
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace

void RegisterNavigatorImpl::start(std::optional<QString>)
{
    launchRoute(nullptr, m_navigation.push(authentication::kRegisterRoute, QString()));
}

void RegisterNavigatorImpl::toTermOfUse()
{
    registerNavOpenLink(RegisterSettings::termsOfUseUrl(), i18n("term of use"));
}

void RegisterNavigatorImpl::toPrivacyPolicy()
{
    registerNavOpenLink(RegisterSettings::privacyPolicyUrl(), i18n("privacy"));
}

void RegisterNavigatorImpl::toReferral(QString code)
{
    // Looked up at the time of the call, so the referral navigator has to be registered by then,
    // but not when this object is built.
    authenticationInjector().get<RegisterReferralNavigator>().start(std::move(code));
}

void RegisterVerifyEmailNavigatorImpl::start(std::optional<bool>)
{
    launchRoute(nullptr, m_navigation.push(authentication::kRegisterVerifyEmailRoute));
}

void RegisterVerifyEmailNavigatorImpl::toReSignIn()
{
    authenticationInjector().get<LoginNavigator>().startAndRemoveUntil();
}

void RegisterVerifyEmailNavigatorImpl::toTakeDocument()
{
    // Replaces the page rather than pushing, so going back from the capture does not return to the
    // verification step.
    launchRoute(nullptr, m_navigation.pushReplacement(ekyc::kEkycTakeDocumentRoute, std::nullopt));
}

void RegisterReferralNavigatorImpl::start(std::optional<QString> code)
{
    // A missing code is pushed as an empty string, so the route gets a string argument either way.
    launchRoute(nullptr, m_navigation.push(authentication::kRegisterReferralRoute,
                                           code.value_or(QString())));
}

void RegisterReferralNavigatorImpl::toOnboarding()
{
    // The benefit page's own navigator has precedence; without a registration the route is pushed
    // directly, with the same argument true.
    if (ekyc::ekycInjector().isRegistered<ekyc::BenefitInvestmentNavigator>()) {
        ekyc::ekycInjector().get<ekyc::BenefitInvestmentNavigator>().start(true);
        return;
    }
    launchRoute(nullptr, m_navigation.pushAndRemoveUntil(ekyc::kBenefitInvestmentRoute, true));
}

} // namespace tovra::authentication
