/*
 * Connects the update-account route to a factory that builds its screen from the identity record
 * passed as the route argument.
 */
#include "features/update_account/update_account_pages.h"

#include "core/registry/container.h"
#include "features/update_account/ui/update_account_screen.h"
#include "features/update_account/update_account_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::update_account {

void registerUpdateAccountPages(RouteTable &table)
{
    table.registerPage(
        kUpdateAccountScreenRoute, [](const account::UserBackend &argument) -> QWidget * {
            // The navigation service is looked up when the page is built, so it need not be
            // registered when this function runs.
            return new UpdateAccountScreen(locator().get<NavigationServiceType>(), argument);
        });
}

} // namespace tovra::update_account
