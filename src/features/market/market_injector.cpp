#include "features/market/market_injector.h"

#include "core/registry/container.h"
#include "features/magazine/domain/magazine_news_repository.h"
#include "features/magazine/magazine_injector.h"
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

firestore::DocumentClient &marketDocuments()
{
    if (!marketHooks().documents)
        throw std::logic_error("market: the document database is not configured");
    return marketHooks().documents();
}

NavigationServiceType &navigation()
{
    return locator().get<NavigationServiceType>();
}

std::unique_ptr<MarketLivePricesRepository> livePricesRepository()
{
    return marketInjector().create<MarketLivePricesRepository>();
}

std::unique_ptr<MarketCompanyRepository> companyRepository()
{
    return marketInjector().create<MarketCompanyRepository>();
}

template<class T, class Make> void once(Container &container, bool lazySingleton, Make make)
{
    if (container.isRegistered<T>())
        return;
    if (lazySingleton)
        container.registerLazySingleton<T>(std::function<std::unique_ptr<T>()>(make));
    else
        container.registerFactory<T>(std::function<std::unique_ptr<T>()>(make));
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

QCoro::Task<> MarketInjector::initDI()
{
    Container &c = container();
    once<MarketPlaceNavigator>(c, true, [] {
        return std::make_unique<MarketPlaceNavigatorImpl>(navigation(), [] {
            if (marketHooks().selectMarketTab)
                marketHooks().selectMarketTab();
        });
    });
    once<StockScreenNavigator>(
        c, true, [] { return std::make_unique<StockScreenNavigatorImpl>(navigation()); });
    once<MarketIndustryNavigator>(
        c, true, [] { return std::make_unique<MarketIndustryNavigatorImpl>(navigation()); });
    if (!c.isRegistered<MarketFirestoreDataSource>())
        c.registerLazySingleton<MarketFirestoreDataSource>(
            [] { return std::make_unique<MarketFirestoreDataSourceImpl>(marketDocuments()); },
            [](MarketFirestoreDataSource &dataSource) { dataSource.onDispose(); });
    once<MarketApiService>(c, true, [] { return std::make_unique<MarketApiServiceImpl>(); });
    once<MarketLivePricesRepository>(c, false, [] {
        return std::make_unique<MarketLivePricesRepositoryImpl>(
            marketInjector().get<MarketFirestoreDataSource>());
    });
    once<MarketCompanyRepository>(c, false, [] {
        return std::make_unique<MarketCompanyRepositoryImpl>(
            marketInjector().get<MarketFirestoreDataSource>(),
            marketInjector().get<MarketApiService>());
    });
    once<MarketLiveMarketIndexUseCase>(c, false, [] {
        return std::make_unique<MarketLiveMarketIndexUseCase>(livePricesRepository());
    });
    once<MarketLiveStocksUseCase>(
        c, false, [] { return std::make_unique<MarketLiveStocksUseCase>(livePricesRepository()); });
    once<MarketGetListCompanyInListUseCase>(c, false, [] {
        return std::make_unique<MarketGetListCompanyInListUseCase>(companyRepository());
    });
    once<MarketGetListFirstTimeUserCompanySymbolUseCase>(c, false, [] {
        return std::make_unique<MarketGetListFirstTimeUserCompanySymbolUseCase>(
            companyRepository());
    });
    once<GetClosePricesUseCase>(
        c, false, [] { return std::make_unique<GetClosePricesUseCaseImpl>(companyRepository()); });
    once<MarketPlaceUseCases>(c, false, [] {
        return std::make_unique<MarketPlaceUseCasesImpl>(
            marketInjector().create<MarketLiveStocksUseCase>(), companyRepository(),
            magazine::magazineInjector().create<magazine::MagazineNewsRepository>());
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
