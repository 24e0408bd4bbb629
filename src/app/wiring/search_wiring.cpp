/*
 * Registers the stock list pages, gives them and the search's savings part the same verification
 * check, and makes the stock search field open the global search.
 */
#include "app/my_app.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/wiring_context.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/market/stock_kit/stock_list_pages.h"
#include "features/search_global/ui/global_search_screen.h"
#include "features/search_global/ui/search_keyword_views.h"

namespace tovra::wiring {

void wireSearch(RouteTable &table, AppChangeNotifier &appState)
{
    market::registerStockListPages(table, verified(appState));
    search_global::setSearchSavingsGate(verified(appState));
    market::setStockSearchOpener([](const QString &from) {
        // livePrices asserts that the root is there, so a tap before then must do nothing.
        if (app())
            search_global::GlobalSearchScreen::push(livePrices(), from);
    });
}

} // namespace tovra::wiring
