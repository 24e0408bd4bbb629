#pragma once

namespace tovra {
class NavigationServiceType;
class RouteTable;
} // namespace tovra

namespace tovra::saving_product {

struct SavingFixedHooks;
struct SavingMainHooks;
struct SvProductBlocHooks;
class SvProductBloc;

/// What the app-wide holder takes from the application; set once by the wiring.
void configureSvProductBloc(SvProductBlocHooks hooks);
/// The holder for the whole run, created on first use.
[[nodiscard]] SvProductBloc &svProductBloc();

/// What the savings home takes from the portfolio and the application.
void configureSavingMain(SavingMainHooks hooks);

/// What the fixed-term, history and introduction pages take from the application.
void configureSavingFixed(SavingFixedHooks hooks);

void registerSavingPages(RouteTable &table, NavigationServiceType &navigation);

} // namespace tovra::saving_product
