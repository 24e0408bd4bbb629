/*
 * Fills a route table with the factories that build the market pages. When a route is opened, its
 * factory turns the typed argument into a new widget and hands in what that page needs: a callback
 * for leaving it and, for the industry and sector pages, a state holder of their own. No factory
 * passes a parent, so whoever receives the pointer has to give the widget an owner.
 */
#include "features/market/ui/market_pages.h"

#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/market_routes.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_index/market_index_detail_screen.h"
#include "features/market/ui/market_industry/market_sector_screen.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "features/market/ui/market_ui_routes.h"
#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_screen.h"
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_page.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_table.h"

namespace tovra::market {

namespace {

std::unique_ptr<MarketPlaceBloc> marketPagesBloc()
{
    // The navigator is shared through get, while create makes use cases for this holder to own, so
    // two open pages do not mix their state.
    return std::make_unique<MarketPlaceBloc>(marketInjector().get<MarketPlaceNavigator>(),
                                             marketInjector().create<MarketPlaceUseCases>());
}

std::function<void()> marketPagesPop()
{
    // The service is looked up when the callback runs, not when the page is built.
    return [] { locator().get<NavigationServiceType>().pop(); };
}

} // namespace

void registerMarketPages(RouteTable &table)
{
    table.registerPage(kMarketIndexRoute, [](const QString &argument) {
        return static_cast<QWidget *>(new MarketIndexDetailScreen(argument, marketPagesPop()));
    });
    table.registerPage(kMarketIndustryRoute, [](const QString &argument) {
        return static_cast<QWidget *>(
            new MarketIndustryScreen(argument, marketPagesBloc(), marketPagesPop()));
    });
    // A warrant's terms open the warrant's own page.
    table.registerPage(kStockScreenV2Route, [](const StockDetalArgs &argument) {
        const auto args = argument;
        if (args.cwDetail)
            return coveredWarrantPage(args);
        auto *screen = new StockScreenV2(args.symbol, stockScreenServices(), stockScreenHooks(),
                                         marketPagesPop());
        screen->setCopiedPost(args.copiedPost);
        // The cast gives both returns the one type that the lambda's deduced result needs.
        return static_cast<QWidget *>(screen);
    });
    table.registerPage(kMarketCompanySectorRoute, [](const std::optional<QString> &argument) {
        // A missing code is accepted and reaches the screen as an empty string.
        return static_cast<QWidget *>(new MarketGroupScreen(argument.value_or(QString()),
                                                            marketPagesBloc(), marketPagesPop()));
    });
    table.registerPage(kColorPatternPickerRoute, [](const StockColorPickerArgs &argument) {
        return static_cast<QWidget *>(new StockColorPickerScreen(argument, marketPagesPop()));
    });
}

} // namespace tovra::market
