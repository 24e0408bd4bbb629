/*
 * Connects the onboarding route with a factory that builds its screen and state holder anew for
 * each opening. Navigators and services are looked up inside the factory, so they must be
 * registered before the page opens, not before this registration runs. The identity use cases are
 * optional and reach the state holder as null when the identity area has not registered them.
 */
#include "features/authentication/onboarding_pages.h"

#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/authentication_routes.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/authentication/ui/onboarding/onboarding_change_notifier.h"
#include "features/authentication/ui/onboarding/onboarding_screen.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::authentication {

namespace {

template<class UseCase> std::shared_ptr<UseCase> onboardingUseCase()
{
    if (!ekyc::ekycInjector().isRegistered<UseCase>())
        return nullptr;
    // create() hands over a new object, which the shared pointer owns from here on.
    return std::shared_ptr<UseCase>(ekyc::ekycInjector().create<UseCase>());
}

} // namespace

void registerOnboardingPages(RouteTable &table, std::function<void()> resetCaptureValues)
{
    table.registerPage(
        kOnboardingRoute,
        [resetCaptureValues =
             std::move(resetCaptureValues)](const std::optional<bool> &argument) -> QWidget * {
            // No argument counts as true; just an explicit false marks the page as not opened on
            // request.
            const bool openedOnRequest = argument.value_or(true);
            auto &navigator = authenticationInjector().get<OnboardingNavigator>();
            auto &navigation = locator().get<NavigationServiceType>();
            // The reset callback is copied, not moved, because the factory keeps it for the next
            // opening.
            auto notifier = std::make_shared<OnboardingChangeNotifier>(
                navigator, navigation, onboardingUseCase<ekyc::EkycGetStreamUserBackendUseCase>(),
                onboardingUseCase<ekyc::EkycConfirmCompleteUseCase>(), resetCaptureValues);
            // Capturing a reference by reference binds to the object behind it, so both callbacks
            // stay usable after the factory returns, as long as those objects live.
            return new OnboardingScreen(
                openedOnRequest, std::move(notifier), [&navigation] { navigation.pop(); },
                [&navigator] { navigator.toMainTabBar(); });
        });
}

} // namespace tovra::authentication
