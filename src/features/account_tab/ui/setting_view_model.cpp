/*
 * Opens the settings routes and carries out the two ways of closing an account.
 * confirmDeactivateAccount() asks before it calls deactivateAccount(), whereas deleteAccount()
 * asks nothing and relies on its caller for that. Both closing methods show the loading state,
 * await a hook, and hide the loading state on success and failure alike. The sign-out hook runs
 * only after the closing hook has succeeded, and its result becomes theirs.
 */
#include "features/account_tab/ui/setting_view_model.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/account/data/delete_account_exception.h"
#include "features/account_tab/account_tab_routes.h"
#include "features/account_tab/domain/delete_reasons.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include <QPointer>

namespace tovra::account_tab {

SettingViewModel::SettingViewModel(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                                   QObject *parent)
    : CoreChangeNotifier(parent), m_hooks(hooks), m_navigation(navigation)
{}

void SettingViewModel::toChangePassword()
{
    launch(this, m_navigation.push(account_tab::kMainTabBarAccountSettingChangePasswordRoute));
}

void SettingViewModel::toManageAccount()
{
    // The model goes along as the route's argument, so that the next page can work with this same
    // instance.
    launch(this, m_navigation.push(account_tab::kMainTabBarAccountSettingManageAccountRoute, this));
}

void SettingViewModel::toDeleteReport()
{
    launch(this, m_navigation.push(account_tab::kMainTabBarAccountSettingDeleteReportRoute));
}

QCoro::Task<> SettingViewModel::confirmDeactivateAccount()
{
    const QPointer<SettingViewModel> self(this);
    auto *dialog = new ImageModalDialog(
        {.svgPath = assetsDir() + QStringLiteral("/images/dailog/deactivate_account.svg"),
         .title = i18n(QStringLiteral("confirm_deactivate_account")),
         .description = i18n(QStringLiteral("confirm_deactivate_account_description")),
         .confirmTitle = i18n(QStringLiteral("confirm")),
         .cancelTitle = i18n(QStringLiteral("cancel"))});
    auto showing = m_navigation.showDialogPage(dialog);
    const bool closedWithTrue = co_await std::move(showing);
    // Closing the dialog without confirming ends here, as does the loss of the model while it was
    // open.
    if (!self || !closedWithTrue)
        co_return;
    [[maybe_unused]] const bool done = co_await deactivateAccount();
}

QCoro::Task<bool> SettingViewModel::deactivateAccount()
{
    // Local references let the code after each wait work without reading members, so it does not
    // depend on the model still existing. The services behind them must live on.
    NavigationServiceType &navigation = m_navigation;
    const AccountTabHooks &hooks = m_hooks;
    navigation.showLoading();
    try {
        auto closing = hooks.closing.deactivateAccount();
        co_await std::move(closing);
    } catch (...) {
        // The loading state is removed before the error dialog is shown.
        navigation.hideLoading();
        navigation.showExceptionDialog(std::current_exception());
        TrackingService::shared().recordError(std::current_exception());
        co_return false;
    }
    navigation.hideLoading();
    auto leaving = hooks.closing.logoutClosedAccount();
    co_return co_await std::move(leaving);
}

QCoro::Task<bool> SettingViewModel::deleteAccount(QString reason)
{
    NavigationServiceType &navigation = m_navigation;
    const AccountTabHooks &hooks = m_hooks;
    // Set only by a refusal. It carries the look out of the handler, so that refusal and success
    // share one hideLoading() call below.
    std::optional<DeleteRefusalLook> refused;
    navigation.showLoading();
    try {
        // The reason is a by-value parameter, kept in the coroutine frame, and can be moved on to
        // the hook.
        auto requesting = hooks.closing.deleteAccount(std::move(reason));
        co_await std::move(requesting);
    } catch (const account::DeleteAccountException &refusal) {
        refused = deleteRefusalLook(refusal);
    } catch (...) {
        navigation.hideLoading();
        navigation.showExceptionDialog(std::current_exception());
        TrackingService::shared().recordError(std::current_exception());
        co_return false;
    }
    navigation.hideLoading();
    if (refused) {
        auto *dialog = new ImageModalDialog(
            {.svgPath =
                 assetsDir() + QStringLiteral("/images/dailog/delete_account/") + refused->image,
             .title = i18n(QStringLiteral("delete_account_failed")),
             .description = refused->text,
             .confirmTitle = i18n(QStringLiteral("know"))});
        dialog->setObjectName(QStringLiteral("deleteRefusalDialog"));
        dialog->setProperty("refusalImage", refused->image);
        // Launched without waiting, so the caller gets false while the dialog is still open.
        launch(nullptr, navigation.showDialogPage(dialog));
        co_return false;
    }
    auto leaving = hooks.closing.logoutClosedAccount();
    co_return co_await std::move(leaving);
}

} // namespace tovra::account_tab
