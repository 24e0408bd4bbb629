/*
 * Turns requests to open a Smart OTP step into route pushes, sheets and dialogs on the shared
 * navigation service. The entry point reads the service's status and hands over to the confirm
 * page, the introduction or a dialog, while the other methods head for one destination without
 * checking that status. Arguments travel typed through the route keys, and a token completion is
 * moved along into the page's argument. Pushes, sheets and dialogs are handed to launch, so the
 * methods have no result to report back to the caller.
 */
#include "features/totp/navigation/totp_navigator_impl.h"

#include "core/launch.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/totp_routes.h"
#include "features/totp/ui/totp_tracking.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::totp {

TotpNavigatorImpl::TotpNavigatorImpl(NavigationServiceType &navigation, TotpService &service,
                                     TotpNavigatorViews views)
    : m_navigation(navigation), m_service(service), m_views(std::move(views))
{}

void TotpNavigatorImpl::start(std::optional<TokenCompletion> completion)
{
    switch (m_service.status()) {
    case SmartOtpStatus::completed:
        toConfirmOtp(std::move(completion));
        break;
    case SmartOtpStatus::register_:
        // A completion means the caller is waiting for a token, which cannot be made before
        // enrolment. It gets the explaining dialog and the completion is dropped here, not called.
        // Without a completion the user came to enrol, so the introduction opens.
        if (completion) {
            showDialogNotSetting();
        } else {
            TotpTracking::trackingTotpIntroScreen();
            launch(nullptr, m_navigation.push(totp::kTotpRoute));
        }
        break;
    case SmartOtpStatus::anotherRegister:
        showAnotherResDialog();
        break;
    case SmartOtpStatus::block:
        showBlockDialog();
        break;
    }
}

void TotpNavigatorImpl::toOtpMethod(OtpMethodType current,
                                    std::function<void(OtpMethodType)> onChoice)
{
    // Calling an empty std::function would throw std::bad_function_call. With no sheet builder
    // nothing opens and onChoice is not called.
    if (!m_views.methodSheet)
        return;
    launch(nullptr,
           m_navigation.modalBottomPage(m_views.methodSheet(current, std::move(onChoice))));
}

void TotpNavigatorImpl::showDialog(const std::function<QWidget *()> &build)
{
    // The widget is built at the moment of showing, so each call gets its own dialog. An empty
    // builder shows nothing.
    if (build)
        launch(nullptr, m_navigation.showDialogPage(build()));
}

void TotpNavigatorImpl::showBlockDialog()
{
    showDialog(m_views.blockDialog);
}
void TotpNavigatorImpl::showAnotherResDialog()
{
    showDialog(m_views.anotherRegisterDialog);
}
void TotpNavigatorImpl::showDialogNotSetting()
{
    showDialog(m_views.notSettingDialog);
}

void TotpNavigatorImpl::toConfirmOtp(std::optional<TokenCompletion> completion,
                                     bool isChangePassword)
{
    launch(nullptr,
           m_navigation.push(totp::kTotpConfirmRoute,
                             TotpConfirmArguments{std::move(completion), isChangePassword}));
}

void TotpNavigatorImpl::toTotpCode(std::optional<TokenCompletion> completion)
{
    launch(nullptr,
           m_navigation.push(totp::kTotpCodeDetailRoute, TotpCodeArguments{std::move(completion)}));
}

void TotpNavigatorImpl::toTotpManage()
{
    launch(nullptr, m_navigation.push(totp::kTotpManageRoute));
}

void TotpNavigatorImpl::toSetting(bool isChangePassword)
{
    // The setting page replaces the current route where the other pages here are pushed on top of
    // it.
    launch(nullptr, m_navigation.pushReplacement(totp::kTotpSettingRoute, isChangePassword));
}

void TotpNavigatorImpl::toRules(bool isConfirm)
{
    TotpTracking::trackingTotpRuleScreen();
    launch(nullptr, m_navigation.push(totp::kTotpRulesRoute, isConfirm));
}

void TotpNavigatorImpl::toVerifyOtp(QString pinHash, QString email, bool isChangePassword)
{
    launch(nullptr, m_navigation.push(totp::kTotpVerifyRoute,
                                      EmailConfirmTotpArguments{
                                          std::move(pinHash), std::move(email), isChangePassword}));
}

void TotpNavigatorImpl::toBackHome()
{
    m_navigation.popToAnyPath({QStringLiteral("buy_sell_confirm"), QStringLiteral("main_tab_bar")});
}

} // namespace tovra::totp
