/*
 * Builds the pages of the account area and ties each to its route. The tab's own page is made
 * directly by a function, while the others are registered as factories that receive the route's
 * argument, if it has one. The pages get their collaborators here, namely the account hooks and
 * the navigation service, except the management screen, which gets a view model from whoever opens
 * it.
 */
#include "features/account_tab/account_tab_pages.h"

#include "core/registry/container.h"
#include "features/account_tab/account_tab_routes.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/account_view.h"
#include "features/account_tab/ui/change_password_view.h"
#include "features/account_tab/ui/delete_report_screen.h"
#include "features/account_tab/ui/help_center_view.h"
#include "features/account_tab/ui/language_view.h"
#include "features/account_tab/ui/manage_account_screen.h"
#include "features/account_tab/ui/setting_view.h"
#include "features/account_tab/ui/setting_view_model.h"
#include "features/account_tab/ui/user_information_view.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::account_tab {

namespace {

// Looked up in the container at each call and not stored, so the service has to be registered by
// the time a page is built, not when the routes are installed.
NavigationServiceType &navigation()
{
    return locator().get<NavigationServiceType>();
}

} // namespace

QWidget *makeAccountView(QWidget *parent)
{
    return new AccountView(accountTabHooks(), navigation(), parent);
}

// Each lambda's parameter has to match the argument type of its route key: none for a void key,
// the user record or the model pointer for the other two. Every call of a factory makes a new
// page.
void registerAccountTabPages(RouteTable &table)
{
    table.registerPage(kMainTabBarAccountSettingRoute, []() -> QWidget * {
        return new SettingView(accountTabHooks(), navigation());
    });
    table.registerPage(kMainTabBarAccountSettingChangePasswordRoute, []() -> QWidget * {
        return new ChangePasswordView(accountTabHooks(), navigation());
    });
    table.registerPage(kMainTabBarAccountSettingLanguageRoute, []() -> QWidget * {
        return new LanguageView(accountTabHooks(), navigation());
    });
    table.registerPage(kMainTabBarAccountHelpCenterRoute, []() -> QWidget * {
        return new HelpCenterView(accountTabHooks(), navigation());
    });
    // The user record to show travels with the route, so the opener decides whose data the page
    // gets.
    table.registerPage(
        kUserInformationScreenRoute, [](const account::UserBackend &argument) -> QWidget * {
            return new UserInformationView(accountTabHooks(), navigation(), argument);
        });
    // The management screen works on the settings screen's holder.
    table.registerPage(
        kMainTabBarAccountSettingManageAccountRoute,
        [](SettingViewModel *model) -> QWidget * { return new ManageAccountScreen(*model); });
    table.registerPage(kMainTabBarAccountSettingDeleteReportRoute, []() -> QWidget * {
        return new DeleteReportScreen(accountTabHooks(), navigation());
    });
}

} // namespace tovra::account_tab
