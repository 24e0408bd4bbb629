/*
 * Puts together one warrant page from the registry, the cache service and the hooks shared with
 * the stock page. The use cases are created first, then the notifier that reads through them, then
 * the screen, which takes over both. Hooks for the portfolio and watch lists that are not set get
 * small coroutines with empty results in their place, while the others are passed on as they are.
 */
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_page.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/domain/helpers/company_helper.h"
#include "features/market/domain/market_company_repository.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/stock_detail_v2/cw/covered_warrant_screen.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "features/market/ui/stock_detail_v2/stock_tracking.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::market {

namespace {

/// What one warrant page's state holder reads through; lives as long as the page.
struct CoveredWarrantServices
{
    // The notifier's dependencies are built from these objects by plain dereference, so none of
    // the pointers may be reset or replaced while the page is in use.
    std::unique_ptr<GetClosePricesUseCase> closePrices =
        marketInjector().create<GetClosePricesUseCase>();
    std::unique_ptr<MarketLiveStocksUseCase> liveStocks =
        marketInjector().create<MarketLiveStocksUseCase>();
    std::unique_ptr<MarketPlaceUseCases> marketPlace =
        marketInjector().create<MarketPlaceUseCases>();
    std::unique_ptr<CompanyHelper> companyHelper = std::make_unique<CompanyHelper>(
        CacheService::shared(), marketInjector().create<MarketCompanyRepository>());
};

// Stands in for an unset portfolio hook; it is a coroutine so that it can be awaited just like the
// real one.
QCoro::Task<std::optional<Portfolio>> coveredWarrantNoPortfolio()
{
    co_return std::nullopt;
}

QCoro::Task<QList<StockWatchList>> coveredWarrantNoWatchLists()
{
    co_return QList<StockWatchList>{};
}

// Accepts a changed watch list and drops it, so a save without the hook completes and stores
// nothing.
QCoro::Task<> coveredWarrantNoSave(StockWatchList)
{
    co_return;
}

} // namespace

QWidget *coveredWarrantPage(const StockDetalArgs &args)
{
    // Checked in debug builds only. Callers must pass warrant terms, because the screen
    // dereferences them.
    Q_ASSERT(args.cwDetail);
    NavigationServiceType &navigation = locator().get<NavigationServiceType>();
    // Handed to the screen as a shared_ptr to const void. The pointer remembers how to delete the
    // real type, so the screen can keep the services alive without knowing the struct.
    auto services = std::make_shared<CoveredWarrantServices>();
    // The portfolio and the watch lists as the stock page reads them.
    const StockScreenHooks &shared = stockScreenHooks();
    StockDetailDependencies deps{
        *services->closePrices,
        *services->liveStocks,
        *services->marketPlace,
        *services->companyHelper,
        navigation,
        CacheService::shared(),
        shared.getPortfolios ? shared.getPortfolios : &coveredWarrantNoPortfolio,
        shared.currentWallet,
        shared.getWatchLists ? shared.getWatchLists : &coveredWarrantNoWatchLists,
        shared.updateWatchList ? shared.updateWatchList : &coveredWarrantNoSave};
    auto notifier =
        std::make_unique<StockChangeNotifier>(std::move(deps), args.symbol, args.cwDetail);
    // The back hook outlives this call. It captures the service behind the reference, not the
    // local name, so it stays valid as long as the registered service does.
    CoveredWarrantScreen::Hooks hooks{
        .onBack = [&navigation] { navigation.pop(); },
        .addToWatchList = shared.addToWatchList,
        .openTrading = shared.toTradingScreen,
        .onCommunityTab = &StockTracking::trackActionTapCmStockDetailTab,
        .communityTab = shared.communityTab,
    };
    // Created without a parent, so the caller has to place the page in a parent or delete it.
    return new CoveredWarrantScreen(std::move(services), std::move(notifier), navigation,
                                    std::move(hooks));
}

} // namespace tovra::market
