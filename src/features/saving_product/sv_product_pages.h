#pragma once

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::saving_product {

struct SvProductBlocHooks;
class SvProductBloc;

/// What the app-wide holder takes from the application; set once by the wiring.
void configureSvProductBloc(SvProductBlocHooks hooks);
/// The holder for the whole run, created on first use.
[[nodiscard]] SvProductBloc &svProductBloc();

void registerSavingPages(RouteTable &table, NavigationServiceType &navigation);

} // namespace tovra::saving_product
