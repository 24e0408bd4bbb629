/*
 * Supplies the one-time-code feature with its storage, its environment and the e-mail step, then
 * registers its pages. One e-mail sheet requester serves two hooks: the feature asks it for a
 * code, and takes from it the place for the sheet. The remaining hooks are small functions that
 * consult the application state, the navigation or the tab bar when they are called, so they see
 * the values of that moment and not those at wiring time.
 */
#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/device_helper.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "features/ekyc/email_otp/ui/email_otp_sheet_requester.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/totp_injector.h"
#include "features/totp/totp_pages.h"
#include "platform/platform_clients.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

QCoro::Task<QString> recordEmail()
{
    // Held by the frame until the answer has arrived, as the call may still be using it while
    // suspended.
    const std::unique_ptr<ekyc::EkycGetUserBackendUseCase> useCase =
        ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>();
    const account::UserBackend record = co_await useCase->call();
    co_return record.email;
}

bool hasRoute(const QString &name)
{
    // Walks the navigation's routes from index 0 and stops at the first exact match of the name;
    // with no routes the loop is skipped and the answer is no.
    const NavigationService &service = navigation();
    for (int i = 0; i < service.routeCount(); ++i)
        if (service.routeName(i) == name)
            return true;
    return false;
}

} // namespace

void wireTotp(RouteTable &table, AppChangeNotifier &appState)
{
    auto &navigationService = locator().get<NavigationServiceType>();
    // Capturing the local reference by reference is sound after this function returns, since the
    // capture binds to the service itself. The service must outlive the requester.
    auto requester = std::make_shared<ekyc::EmailOtpSheetRequester>([&navigationService] {
        return ekyc::emailOtpSheetDeps(navigationService, &ekyc::currentEmailOtpIdentity);
    });
    totp::configureTotp(required<totp::TotpAppHooks>(
        "totp::TotpAppHooks",
        {
            .secureStore = platformClients().secure,
            .environment =
                totp::TotpServiceEnvironment{
                    .currentUserId = &signedInUserId,
                    .deviceId = [] { return device_helper::deviceId(); },
                    .isEkycComplete =
                        [&appState] {
                            // Signed-out users have no information to read, so hasUserInfo guards
                            // the status check and such a user counts as not complete.
                            return appState.hasUserInfo() &&
                                   appState.userInfo().ekycStatus == account::EkycStatus::complete;
                        },
                    .showError =
                        [](std::exception_ptr error) {
                            locator().get<NavigationServiceType>().showExceptionDialog(error);
                        },
                },
            .email = &recordEmail,
            .emailOtp = requester,
            .emailSheet = [requester] { return requester->place(); },
            .termsUrl = Config::totpTermsUrl(),
            .afterTradeNow =
                [](bool metOrder) {
                    // After an order was met the user stays where they are; only without one does
                    // the tab bar change to marketPlace.
                    if (!metOrder)
                        locator().get<screens::MainTabBarViewModel>().changeTab(
                            screens::MainTabBarItem::marketPlace);
                },
            .hasRoute = &hasRoute,
        }));
    totp::registerTotpPages(table);
}

} // namespace tovra::wiring
