/*
 * Supplies the login feature with its hooks and registers the walkthrough, login, registration and
 * onboarding pages in the route table. The hooks reach the application state, the savings profile
 * and the support contacts when they are called, and the captured application state must outlive
 * them.
 */
#include "app/app_change_notifier.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "core/launch.h"
#include "features/authentication/login_pages.h"
#include "features/authentication/onboarding_pages.h"
#include "features/authentication/registration_pages.h"
#include "features/authentication/ui/login/login_app_hooks.h"
#include "features/ekyc/document_capture/ekyc_capture_pages.h"
#include "features/saving_product/sv_product_pages.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "platform/device/url_app_helper.h"
#include "screens/walkthrough/walkthrough_pages.h"

namespace tovra::wiring {

void wireAuthentication(RouteTable &table, AppChangeNotifier &appState)
{
    authentication::configureLogin(required<authentication::LoginAppHooks>(
        "authentication::LoginAppHooks",
        {
            .forceUpdateStream = [&appState] { return appState.forceUpdateStream(); },
            .savingProfileCreatedAt = []() -> std::optional<QString> {
                // The savings profile is optional. Without one the login feature receives nullopt
                // and not an empty date, so it can tell the two apart.
                const auto &profile = saving_product::svProductBloc().state().profile;
                return profile ? std::optional(profile->createdAt) : std::nullopt;
            },
            .openFacebook =
                [] {
                    // The page address is read from the settings at the moment of the tap.
                    launch(nullptr, UrlAppHelper::openFacebook(
                                        UrlAppHelper::settings().facebookPageNameUrl));
                },
            .sendSupportEmail = [] { UrlAppHelper::sendEmail(); },
            .callHotline = &callSupportHotline,
        }));
    screens::registerWalkthroughPages(table);
    authentication::registerLoginPages(table);
    authentication::registerRegistrationPages(table);
    // The clearing function is passed uncalled, which lets the onboarding pages discard captured
    // ekyc values without depending on that feature themselves.
    authentication::registerOnboardingPages(table, &ekyc::clearEkycCaptureValues);
}

} // namespace tovra::wiring
