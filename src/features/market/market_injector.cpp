/*
 * Wires the market feature together: the application hands over its hooks, and the registrations
 * turn them into navigators, data sources, repositories and use cases in the feature's own
 * container. Hooks and container are function-local statics, created on first use and shared by
 * every caller. The makers look up their dependencies only when they run, so the order of the
 * registrations is free, but the hooks a maker reads must be configured before it runs.
 */
#include "features/market/market_injector.h"

#include "core/registry/container.h"
#include "features/market/data/market_api_service.h"
#include "features/market/data/market_company_repository_impl.h"
#include "features/market/data/market_firestore_data_source.h"
#include "features/market/data/market_live_prices_repository_impl.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/navigation/market_navigators.h"
#include "widgets/navigation/navigation_service_type.h"

#include <stdexcept>

namespace tovra::market {

namespace {

MarketAppHooks &marketHooks()
{
    static MarketAppHooks hooks;
    return hooks;
}

// Throws std::logic_error when the hook is empty, which surfaces when the data source is first
// made and not during registration.
firestore::DocumentClient &marketDocuments()
{
    if (!marketHooks().documents)
        throw std::logic_error("market: the document database is not configured");
    return marketHooks().documents();
}

// Comes from the application's registry, not the market's. The navigators keep this reference, so
// the service has to outlive them.
NavigationServiceType &navigation()
{
    return locator().get<NavigationServiceType>();
}

// The caller owns the result, so each use case built on it holds its own pointer and shares none.
std::unique_ptr<MarketLivePricesRepository> livePricesRepository()
{
    return marketInjector().create<MarketLivePricesRepository>();
}

std::unique_ptr<MarketCompanyRepository> companyRepository()
{
    return marketInjector().create<MarketCompanyRepository>();
}

// A factory or a lazy singleton, as the type's mark says.
template<class T, class Make> void once(Container &container, Make make)
{
    // A type already registered keeps its first maker, so a repeated `initDI` replaces nothing.
    if (container.isRegistered<T>())
        return;
    // Decided at compile time: only the branch that fits the type is instantiated.
    if constexpr (MadePerRequest<T>)
        container.registerFactory<T>(std::function<std::unique_ptr<T>()>(make));
    else
        container.registerLazySingleton<T>(std::function<std::unique_ptr<T>()>(make));
}

} // namespace

Container &marketInjector()
{
    static Container container;
    return container;
}

void configureMarket(MarketAppHooks hooks)
{
    marketHooks() = std::move(hooks);
}

std::shared_ptr<MarketNewsSource> marketNews()
{
    return marketHooks().news;
}

QCoro::Task<> MarketInjector::initDI()
{
    Container &c = container();
    once<MarketPlaceNavigator>(c, [] {
        // The hook is looked up at each call and not captured, so a tab switch configured after
        // the navigator was made still takes effect.
        return std::make_unique<MarketPlaceNavigatorImpl>(navigation(), [] {
            if (marketHooks().selectMarketTab)
                marketHooks().selectMarketTab();
        });
    });
    once<StockScreenNavigator>(
        c, [] { return std::make_unique<StockScreenNavigatorImpl>(navigation()); });
    once<MarketIndustryNavigator>(
        c, [] { return std::make_unique<MarketIndustryNavigatorImpl>(navigation()); });
    // Registered without `once`, which has no way to pass the second callback that ends the data
    // source through `onDispose`.
    if (!c.isRegistered<MarketFirestoreDataSource>())
        c.registerLazySingleton<MarketFirestoreDataSource>(
            [] { return std::make_unique<MarketFirestoreDataSourceImpl>(marketDocuments()); },
            [](MarketFirestoreDataSource &dataSource) { dataSource.onDispose(); });
    once<MarketApiService>(c, [] { return std::make_unique<MarketApiServiceImpl>(); });
    once<MarketLivePricesRepository>(c, [] {
        // The repository gets the container's shared data source, so live prices and company data
        // go through one instance.
        return std::make_unique<MarketLivePricesRepositoryImpl>(
            marketInjector().get<MarketFirestoreDataSource>());
    });
    once<MarketCompanyRepository>(c, [] {
        return std::make_unique<MarketCompanyRepositoryImpl>(
            marketInjector().get<MarketFirestoreDataSource>(),
            marketInjector().get<MarketApiService>());
    });
    once<MarketLiveMarketIndexUseCase>(
        c, [] { return std::make_unique<MarketLiveMarketIndexUseCase>(livePricesRepository()); });
    once<MarketLiveStocksUseCase>(
        c, [] { return std::make_unique<MarketLiveStocksUseCase>(livePricesRepository()); });
    once<MarketGetListCompanyInListUseCase>(
        c, [] { return std::make_unique<MarketGetListCompanyInListUseCase>(companyRepository()); });
    once<MarketGetListFirstTimeUserCompanySymbolUseCase>(c, [] {
        return std::make_unique<MarketGetListFirstTimeUserCompanySymbolUseCase>(
            companyRepository());
    });
    once<GetClosePricesUseCase>(
        c, [] { return std::make_unique<GetClosePricesUseCaseImpl>(companyRepository()); });
    once<MarketPlaceUseCases>(c, [] {
        return std::make_unique<MarketPlaceUseCasesImpl>(
            marketInjector().create<MarketLiveStocksUseCase>(), companyRepository(), marketNews());
    });
    co_await c.allReady();
}

QCoro::Task<> MarketInjector::resetDI()
{
    container().resetLazySingleton<MarketFirestoreDataSource>();
    // It keeps the backend's address of the session it was made in.
    container().resetLazySingleton<MarketApiService>();
    co_return;
}

} // namespace tovra::market
