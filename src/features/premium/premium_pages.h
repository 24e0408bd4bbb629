#pragma once

#include <QCoroTask>

#include <functional>

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::premium {

/// "/premium/current-plan". `refreshIdToken` gives the signed-in user a fresh ID token after a
/// subscription (the membership rides on its claims).
void registerPremiumPages(RouteTable &table, NavigationServiceType &navigation,
                          std::function<QCoro::Task<>()> refreshIdToken);

} // namespace tovra::premium
