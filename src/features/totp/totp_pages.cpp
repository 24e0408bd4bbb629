/*
 * Builds the pages, dialogs and method sheet of Smart OTP and connects their buttons to
 * navigation. The route table runs a factory with the route's typed argument; the factory creates
 * a model or notifier from the feature's container, binds the callbacks and returns a new widget.
 * Navigators and notifiers are created afresh, but they work on the one TotpService, so a status
 * set in one page is seen by the next. Widgets are returned without a parent, leaving ownership to
 * the receiver.
 */
#include "features/totp/totp_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/domain/totp_use_cases.h"
#include "features/totp/totp_injector.h"
#include "features/totp/totp_routes.h"
#include "features/totp/ui/dialog/totp_dialogs.h"
#include "features/totp/ui/notifier/email_confirm_totp_notifier.h"
#include "features/totp/ui/notifier/totp_generate_notifier.h"
#include "features/totp/ui/notifier/totp_notifier.h"
#include "features/totp/ui/notifier/totp_success_notifier.h"
#include "features/totp/ui/screen/email_confirm_totp_page.h"
#include "features/totp/ui/screen/totp_code_page.h"
#include "features/totp/ui/screen/totp_confirm_page.h"
#include "features/totp/ui/screen/totp_manage_screen.h"
#include "features/totp/ui/screen/totp_rules_page.h"
#include "features/totp/ui/screen/totp_screen.h"
#include "features/totp/ui/screen/totp_setting_page.h"
#include "features/totp/ui/screen/totp_setting_success.h"
#include "features/totp/ui/screen/totp_tutorial_screen.h"
#include "features/totp/ui/totp_tracking.h"
#include "features/totp/ui/widget/otp_method_bottom_sheet.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_table.h"

namespace tovra::totp {

namespace {

// Shared ownership lets the callbacks of a dialog or page hold copies, which keeps the navigator
// alive as long as a button may still call it.
std::shared_ptr<TotpNavigator> totpPagesNavigator()
{
    return std::shared_ptr<TotpNavigator>(totpInjector().create<TotpNavigator>());
}

template<class T> std::shared_ptr<T> totpPagesMake()
{
    return std::shared_ptr<T>(totpInjector().create<T>());
}

// The navigation service is looked up when the callback runs, so the callback itself holds no
// reference.
std::function<void()> totpPagesPop()
{
    return [] { locator().get<NavigationServiceType>().pop(); };
}

} // namespace

TotpNavigatorViews totpNavigatorViews()
{
    // Navigators must be created inside the lambdas, not here. The navigator's own factory calls
    // this function, so creating one at this point would call back into it without end.
    return TotpNavigatorViews{
        .blockDialog =
            [] { return makeOtpBlock(totpPagesNavigator(), totpInjector().get<TotpService>()); },
        .anotherRegisterDialog =
            [] {
                return makeTotpAnotherRegister(totpPagesNavigator(),
                                               totpInjector().get<TotpService>());
            },
        .notSettingDialog = [] { return makeTotpNotSetting(totpPagesNavigator()); },
        .methodSheet = [](OtpMethodType current,
                          std::function<void(OtpMethodType)> onChoice) -> QWidget * {
            // onChoice is a by-value parameter and can be moved on into the sheet.
            return new OtpMethodBottomSheet(current, std::move(onChoice), totpPagesPop());
        },
    };
}

QWidget *makeTotpSettingSuccess(bool isChangePassword)
{
    auto onTrade = [] {
        TotpTracking::trackingTotpSettingSuccessToOrderScreen();
        const auto &hooks = totpAppHooks();
        // Asked before the pop, so the answer describes the stack as it was when the button was
        // pressed. With the order confirmation below this page, metOrder is true and the pop can
        // stop there; without a hasRoute hook it is false.
        const bool metOrder = hooks.hasRoute && hooks.hasRoute(QStringLiteral("buy_sell_confirm"));
        locator().get<NavigationServiceType>().popToAnyPath(
            {QStringLiteral("buy_sell_confirm"), QStringLiteral("main_tab_bar")});
        if (hooks.afterTradeNow)
            hooks.afterTradeNow(metOrder);
    };
    auto onHome = [] {
        // Names only the tab bar, so unlike the trade button this one does not stop at the order
        // confirmation.
        locator().get<NavigationServiceType>().popToPath(QStringLiteral("main_tab_bar"));
    };
    return new TotpSettingSuccess(isChangePassword, onTrade, onHome, totpPagesPop());
}

void registerTotpPages(RouteTable &table)
{
    table.registerPage(kTotpRoute, []() -> QWidget * {
        // The screen's callback holds the notifier by shared pointer; nothing else here keeps it
        // alive.
        auto notifier = std::shared_ptr<TotpNotifier>(totpInjector().create<TotpNotifier>());
        auto openTutorial = [] {
            auto &navigation = locator().get<NavigationServiceType>();
            // The tutorial is pushed as a ready widget, so it has no route key in the table.
            launch(nullptr, navigation.pushPage(new TotpTutorialScreen(totpPagesPop())));
        };
        return new TotpScreen([notifier] { notifier->toRules(); }, totpPagesPop(), openTutorial);
    });
    table.registerPage(kTotpRulesRoute, [](const std::optional<bool> &confirming) -> QWidget * {
        // A route opened without an argument counts as confirming, the same default as toRules.
        const bool isConfirm = confirming.value_or(true);
        auto notifier = std::shared_ptr<TotpNotifier>(totpInjector().create<TotpNotifier>());
        return new TotpRulesPage(
            isConfirm, totpAppHooks().termsUrl, [notifier] { notifier->toSetting(); },
            totpPagesPop());
    });
    table.registerPage(kTotpSettingRoute, [](const std::optional<bool> &changing) -> QWidget * {
        // A missing argument means first-time setup, not a change, matching the default of
        // toSetting.
        const bool isChange = changing.value_or(false);
        return new TotpSettingPage(isChange, totpInjector().create<TotpNotifier>(), totpPagesPop());
    });
    table.registerPage(
        kTotpVerifyRoute, [](const EmailConfirmTotpArguments &argument) -> QWidget * {
            // The table hands over a const reference, and moving from that would only copy. The
            // local copy can be moved into the model.
            auto arguments = argument;
            const auto &hooks = totpAppHooks();
            // The success page is passed as a function, so the model can have it built later
            // instead of receiving a finished widget.
            auto model = std::make_unique<EmailConfirmTotpNotifier>(
                EmailConfirmTotpNotifier::Dependencies{
                    totpPagesNavigator(), &totpInjector().get<TotpService>(),
                    totpPagesMake<TotpRegisterUseCase>(), totpPagesMake<TotpVerifyUseCase>(),
                    hooks.emailOtp, &makeTotpSettingSuccess},
                std::move(arguments));
            // Without an e-mail sheet hook the page receives a null sheet.
            return new EmailConfirmTotpPage(
                std::move(model), hooks.emailSheet ? hooks.emailSheet() : nullptr, totpPagesPop());
        });
    table.registerPage(kTotpConfirmRoute, [](const TotpConfirmArguments &argument) -> QWidget * {
        auto arguments = argument;
        auto navigator = totpPagesNavigator();
        // The reference stays valid inside the forgot callback because the service is a singleton
        // of a container with static lifetime.
        TotpService &service = totpInjector().get<TotpService>();
        auto model = std::make_unique<TotpSuccessNotifier>(navigator, service,
                                                           totpPagesMake<TotpVerifyPinUseCase>(),
                                                           totpPagesMake<TotpBlockUseCase>());
        // Shares its navigator with the model. The dialog is built on each press, so a closed one
        // is not reused.
        auto forgot = [navigator, &service] {
            launch(nullptr, navigator->navigationService().showDialogPage(
                                makeForgotPinCode(navigator, service)));
        };
        return new TotpConfirmPage(std::move(arguments), std::move(model), totpPagesPop(), forgot);
    });
    table.registerPage(kTotpCodeDetailRoute, [](const TotpCodeArguments &argument) -> QWidget * {
        return new TotpCodePage(argument, totpInjector().create<TotpGenerateNotifier>(),
                                totpPagesPop());
    });
    table.registerPage(kTotpManageRoute, []() -> QWidget * {
        auto navigator = totpPagesNavigator();
        // Changing the PIN starts by confirming the present one: no token receiver is passed, and
        // true marks the change. The rules are opened with isConfirm false.
        return new TotpManageScreen([navigator] { navigator->toConfirmOtp(std::nullopt, true); },
                                    [navigator] { navigator->toRules(false); }, totpPagesPop());
    });
}

} // namespace tovra::totp
