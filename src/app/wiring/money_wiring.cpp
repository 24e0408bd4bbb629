#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_pages.h"
#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

void wireMoney(RouteTable &table, AppChangeNotifier &)
{
    deposit_withdraw::setDwHooks(required<deposit_withdraw::DwHooks>(
        "deposit_withdraw::DwHooks", {
                                         .contactSupport = &openSupportPage,
                                     }));
    deposit_withdraw::registerDwPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
