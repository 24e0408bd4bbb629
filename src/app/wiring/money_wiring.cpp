#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/deposit_withdraw/navigation/dw_hooks.h"
#include "features/deposit_withdraw/ui/dw_pages.h"
#include "platform/device/url_app_helper.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

// The support page is a setting, like every outside address.
QString supportPageUrl()
{
    return qEnvironmentVariable("TOVRA_SUPPORT_URL", QStringLiteral("https://tovra.vn/ho-tro"));
}

} // namespace

void wireMoney(RouteTable &table, AppChangeNotifier &)
{
    deposit_withdraw::setDwHooks(required<deposit_withdraw::DwHooks>(
        "deposit_withdraw::DwHooks",
        {
            .contactSupport =
                [] {
                    launch(nullptr,
                           UrlAppHelper::open(supportPageUrl(), QStringLiteral("Liên hệ CSKH")));
                },
        }));
    deposit_withdraw::registerDwPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
