/*
 * Registers what the stock list page needs in the market registry and then the page itself in the
 * route table. It has to run before a StockListScreenV2 is built from the registry, since that
 * constructor fetches the navigator and the use cases registered here.
 */
#include "features/market/stock_kit/stock_list_pages.h"

#include "core/registry/container.h"
#include "features/market/domain/market_company_repository.h"
#include "features/market/market_injector.h"
#include "features/market/stock_kit/navigation/stock_list_navigator.h"
#include "features/market/stock_kit/stock_kit_routes.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::market {

void registerStockListPages(RouteTable &table, std::function<bool()> verified)
{
    Container &market = marketInjector();
    // An existing registration is kept, so on a second call the new `verified` is ignored. The
    // navigation service is looked up when the navigator is first created, not during this call.
    if (!market.isRegistered<StockListNavigator>())
        market.registerLazySingleton<StockListNavigator>([verified = std::move(verified)] {
            return std::make_unique<StockListNavigatorImpl>(locator().get<NavigationServiceType>(),
                                                            verified);
        });
    // A factory, so each create() builds new use cases with a repository of their own.
    if (!market.isRegistered<StockListUseCases>())
        market.registerFactory<StockListUseCases>([] {
            return std::make_unique<StockListUseCasesImpl>(
                marketInjector().create<MarketCompanyRepository>());
        });
    table.registerPage(kMarketStockListRoute,
                       [](const std::optional<StockListNavigatorDto> &argument) {
                           // Without an argument the page is a plain search with functions.
                           // sector, icbCode and isTrading stay unset, which selects the
                           // standalone layout.
                           const auto dto = argument;
                           StockListScreenV2::Args args;
                           if (dto) {
                               args.onSearched = dto->onSearched;
                               args.watchList = dto->watchList;
                               args.onChosen = dto->onChosen;
                           }
                           // A list opened to choose a stock offers nothing else to do with it.
                           args.showFunctions = !args.onChosen;
                           args.onBack = [] { locator().get<NavigationServiceType>().pop(); };
                           return static_cast<QWidget *>(new StockListScreenV2(std::move(args)));
                       });
}

} // namespace tovra::market
