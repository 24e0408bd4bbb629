#pragma once

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::promotion {

/// "/award" (argument: an optional tab index, an int) and "/promotion".
void registerPromotionPages(RouteTable &table, NavigationServiceType &navigation);

} // namespace tovra::promotion
