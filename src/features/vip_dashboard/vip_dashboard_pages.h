#pragma once

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::vip_dashboard {

/// "/vip_dashboard".
void registerVipDashboardPages(RouteTable &table, NavigationServiceType &navigation);

} // namespace tovra::vip_dashboard
