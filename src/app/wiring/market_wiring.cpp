#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/magazine/magazine_injector.h"
#include "features/market/market_injector.h"
#include "features/market/ui/market_pages.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"

namespace tovra::wiring {

void wireMarket(RouteTable &table, AppChangeNotifier &)
{
    market::configureMarket(required<market::MarketAppHooks>(
        "market::MarketAppHooks", {.documents = &documents, .selectMarketTab = [] {
                                       locator().get<screens::MainTabBarViewModel>().changeTab(
                                           screens::MainTabBarItem::marketPlace);
                                   }}));
    magazine::setMagazineDocumentClient(&documents);
    market::registerMarketPages(table);
}

} // namespace tovra::wiring
