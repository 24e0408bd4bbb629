#include "app/wiring/feature_wirings.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/premium/premium_pages.h"
#include "features/vip_dashboard/vip_dashboard_pages.h"
#include "shared/auth/auth_service.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::wiring {

namespace {

// The membership rides on the token's claims: a new token after a subscription carries it.
QCoro::Task<> premiumRefreshIdToken()
{
    if (!signedInUserId())
        co_return;
    auto refreshing = AuthService::shared().getAccessToken(true);
    co_await std::move(refreshing);
}

} // namespace

void wirePremium(RouteTable &table, AppChangeNotifier &)
{
    NavigationServiceType &navigation = locator().get<NavigationServiceType>();
    premium::registerPremiumPages(table, navigation, &premiumRefreshIdToken);
    vip_dashboard::registerVipDashboardPages(table, navigation);
}

} // namespace tovra::wiring
