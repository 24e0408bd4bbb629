/*
 * Fills the route table with factories for the phone check, the usage agreement and the
 * congratulation page. Each factory is a lambda that looks up its navigators, services and use
 * cases when it runs, not when it is registered, so the registries need to be filled only by the
 * time a page is built. The helpers above the registration hide where a dependency comes from: the
 * identity registry, the global locator or a local fallback.
 */
#include "features/ekyc/usage_agreement/ekyc_step_pages.h"

#include "core/registry/container.h"
#include "features/account/domain/signed_in_user.h"
#include "features/ekyc/congratulation/navigation/congratulation_finish_ekyc_navigator.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_notifier.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_screen.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/ekyc_routes.h"
#include "features/ekyc/usage_agreement/navigation/usage_agreement_navigator.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_screen.h"
#include "features/ekyc/verify_phone/navigation/verify_phone_navigator.h"
#include "features/ekyc/verify_phone/ui/verify_phone_screen.h"
#include "platform/phone/phone_verification.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::ekyc {

namespace {

// Hands the object created by the identity registry to a shared_ptr, the form in which the
// notifiers keep their use cases. Each call asks for a new creation, so two pages do not get their
// use cases from one cached pointer here.
template<class T> std::shared_ptr<T> ekycStepsMake()
{
    return std::shared_ptr<T>(ekycInjector().create<T>());
}

NavigationServiceType &ekycStepsNavigation()
{
    return locator().get<NavigationServiceType>();
}

// The identity registry's navigator when registered; otherwise one over the global navigation.
template<class Interface, class Impl> Interface &ekycStepsNavigator()
{
    if (ekycInjector().isRegistered<Interface>())
        return ekycInjector().get<Interface>();
    // Built on the first call that finds nothing registered, then reused until the program ends.
    // It keeps the navigation service it was given on that first call, so that service must live
    // as long as this static is used.
    static Impl fallback(ekycStepsNavigation());
    return fallback;
}

PhoneVerification &ekycStepsPhoneVerification()
{
    if (locator().isRegistered<PhoneVerification>())
        return locator().get<PhoneVerification>();
    static DesktopPhoneVerification desktop;
    return desktop;
}

} // namespace

void registerEkycStepPages(RouteTable &table)
{
    table.registerPage(
        kEkycVerifyPhoneRoute,
        [](const std::optional<std::function<void()>> &argument) -> QWidget * {
            // The route argument is the optional action to run after the phone check. Opening the
            // route without one yields an empty function further down, which has to be tested
            // before it is called.
            const auto completion = argument;
            return new VerifyPhoneScreen(
                VerifyPhoneScreen::Deps{
                    ekycStepsNavigator<VerifyPhoneNavigator, VerifyPhoneNavigatorImpl>(),
                    ekycStepsNavigation(), ekycStepsPhoneVerification(),
                    ekycStepsMake<EkycCurrentUserBackendUseCase>(),
                    ekycStepsMake<EkycUpdateUserBackendUseCase>()},
                completion.value_or(std::function<void()>()));
        });
    table.registerPage(kEkycUsageAgreementRoute, []() -> QWidget * {
        // Created without a parent; the screen's constructor adopts it, so nothing here deletes
        // it.
        auto *notifier = new UsageAgreementNotifier(UsageAgreementNotifier::Deps{
            ekycStepsNavigator<UsageAgreementNavigator, UsageAgreementNavigatorImpl>(),
            ekycStepsNavigation(),
            ekycStepsMake<EkycConfirmCompleteUseCase>(),
            ekycStepsMake<EkycCurrentUserBackendUseCase>(),
            ekycStepsMake<EkycGetUserBackendUseCase>(),
            ekycStepsMake<GetUserInfoUseCase>(),
            ekycStepsMake<EkycSignContractUseCase>(),
            [](account::UserInfoV2 info) { account::signedInUser().setUserInfo(std::move(info)); },
            [] { return createFileOfPdfUrl(); },
        });
        return new UsageAgreementScreen(notifier, [] { ekycStepsNavigation().pop(); });
    });
    table.registerPage(kEkycCongratulationFinishRoute, []() -> QWidget * {
        auto *notifier = new CongratulationFinishEkycNotifier(
            ekycStepsNavigator<CongratulationFinishEkycNavigator,
                               CongratulationFinishEkycNavigatorImpl>(),
            ekycStepsMake<EkycCurrentUserBackendUseCase>(),
            ekycStepsMake<EkycGetStreamUserBackendUseCase>());
        return new CongratulationFinishEkycScreen(notifier);
    });
}

} // namespace tovra::ekyc
