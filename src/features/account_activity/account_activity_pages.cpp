/*
 * Binds the account activity's route to a factory that builds its screen when the route is opened.
 */
#include "features/account_activity/account_activity_pages.h"

#include "features/account_activity/account_activity_routes.h"
#include "features/account_activity/navigation/account_activity_hooks.h"
#include "features/account_activity/ui/account_activity_screen.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::account_activity {

void registerAccountActivityPages(RouteTable &table)
{
    table.registerPage(
        kMainTabBarAccountAccountActivityRoute, [](const std::optional<int> &tab) -> QWidget * {
            // A route opened without an argument starts on tab 0. The hooks are looked up here,
            // not at registration, so they must be configured before the first opening.
            const int initialIndex = tab.value_or(0);
            return new AccountActivityScreen(accountActivityHooks().navigator(), initialIndex);
        });
}

} // namespace tovra::account_activity
