#include "features/market/ui/market_pages.h"

#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_index/market_index_detail_screen.h"
#include "features/market/ui/market_industry/market_sector_screen.h"
#include "features/market/ui/market_place/market_place_bloc.h"
#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_screen.h"
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_page.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_table.h"

namespace tovra::market {

namespace {

std::unique_ptr<MarketPlaceBloc> marketPagesBloc()
{
    return std::make_unique<MarketPlaceBloc>(marketInjector().get<MarketPlaceNavigator>(),
                                             marketInjector().create<MarketPlaceUseCases>());
}

std::function<void()> marketPagesPop()
{
    return [] { locator().get<NavigationServiceType>().pop(); };
}

} // namespace

void registerMarketPages(RouteTable &table)
{
    table.registerPage(QStringLiteral("/market_index"), [](const RouteSettings &settings) {
        return static_cast<QWidget *>(
            new MarketIndexDetailScreen(routeArgument<QString>(settings), marketPagesPop()));
    });
    table.registerPage(QStringLiteral("/market_industry"), [](const RouteSettings &settings) {
        return static_cast<QWidget *>(new MarketIndustryScreen(
            routeArgument<QString>(settings), marketPagesBloc(), marketPagesPop()));
    });
    // A warrant's terms open the warrant's own page.
    table.registerPage(QStringLiteral("/stockScreenV2"), [](const RouteSettings &settings) {
        const auto args = routeArgument<StockDetalArgs>(settings);
        if (args.cwDetail)
            return coveredWarrantPage(args);
        auto *screen = new StockScreenV2(args.symbol, stockScreenServices(), stockScreenHooks(),
                                         marketPagesPop());
        screen->setCopiedPost(args.copiedPost);
        return static_cast<QWidget *>(screen);
    });
    table.registerPage(QStringLiteral("/market_company_sector"), [](const RouteSettings &settings) {
        return static_cast<QWidget *>(
            new MarketGroupScreen(optionalRouteArgument<QString>(settings).value_or(QString()),
                                  marketPagesBloc(), marketPagesPop()));
    });
    table.registerPage(QStringLiteral("/color_pattern_picker"), [](const RouteSettings &settings) {
        return static_cast<QWidget *>(new StockColorPickerScreen(
            routeArgument<StockColorPickerArgs>(settings), marketPagesPop()));
    });
}

} // namespace tovra::market
