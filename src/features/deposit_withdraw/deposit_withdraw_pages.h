#pragma once

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::deposit_withdraw {

/// Installs the money pages in the route table.
void registerDwPages(RouteTable &table, NavigationServiceType &navigation);

} // namespace tovra::deposit_withdraw
