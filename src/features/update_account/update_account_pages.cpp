#include "features/update_account/update_account_pages.h"

#include "core/registry/container.h"
#include "features/update_account/ui/update_account_screen.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"

namespace tovra::update_account {

void registerUpdateAccountPages(RouteTable &table)
{
    table.registerPage(QLatin1String(routes::kUpdateAccountScreen),
                       [](const RouteSettings &settings) -> QWidget * {
                           return new UpdateAccountScreen(
                               locator().get<NavigationServiceType>(),
                               routeArgument<account::UserBackend>(settings));
                       });
}

} // namespace tovra::update_account
