#include "features/watch_list_v2/watch_list_v2_injector.h"

#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/watch_list_injector.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/toast_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::watch_list_v2 {

namespace {

WatchListBlocSources &blocSources()
{
    static WatchListBlocSources sources;
    return sources;
}

QCoro::Task<QStringList> noHoldings()
{
    co_return QStringList();
}

QCoro::Task<std::optional<watch_list::WatchList>> noRecentSearch()
{
    co_return std::nullopt;
}

QCoro::Task<watch_list::WatchList> recentSearchOnlyInMemory(QStringList symbols)
{
    // Keeps the first 20 symbols: 25 become 20, while a list of 8 or an empty one passes whole.
    // The result is only returned, not written to storage.
    co_return watch_list::WatchList::fromSearch(symbols.mid(0, 20));
}

std::function<live_stock::LiveStockBloc &()> &pricesSource()
{
    static std::function<live_stock::LiveStockBloc &()> prices;
    return prices;
}

/// The holder once built; logout leaves an unbuilt one alone.
QPointer<WatchListBloc> &builtBloc()
{
    static QPointer<WatchListBloc> bloc;
    return bloc;
}

WatchListBlocSources completedSources()
{
    // Fills a copy, so the installed sources keep their gaps and each call applies the defaults
    // afresh. An unset std::function tests false here and would throw if called.
    WatchListBlocSources sources = blocSources();
    if (!sources.holdingsSymbols)
        sources.holdingsSymbols = &noHoldings;
    if (!sources.recentSearch)
        sources.recentSearch = &noRecentSearch;
    if (!sources.saveRecentSearch)
        sources.saveRecentSearch = &recentSearchOnlyInMemory;
    if (!sources.companiesBySymbols)
        sources.companiesBySymbols = &marketCompaniesBySymbols;
    if (!sources.companiesByGroup)
        sources.companiesByGroup = &marketCompaniesByGroup;
    return sources;
}

} // namespace

QCoro::Task<QList<market::CompanySimple>> marketCompaniesBySymbols(QStringList symbols)
{
    // The local keeps the use-case object in the coroutine frame until the awaited read ends, so
    // the object outlives the suspension.
    const auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
    auto reading = useCases->getListCompanyBySymbols(std::move(symbols));
    co_return co_await std::move(reading);
}

QCoro::Task<QList<market::CompanySimple>> marketCompaniesByGroup(QString group, int limit)
{
    const auto useCases = market::marketInjector().create<market::MarketPlaceUseCases>();
    auto reading = useCases->getListCompanyByGroup(std::move(group), limit);
    co_return co_await std::move(reading);
}

Container &watchListV2Injector()
{
    static Container container;
    return container;
}

void configureWatchListV2(WatchListBlocSources sources)
{
    // Replaces the whole set, so a field left empty here loses any function installed earlier and
    // falls back to its default.
    blocSources() = std::move(sources);
}

void setWatchListV2Prices(std::function<live_stock::LiveStockBloc &()> prices)
{
    pricesSource() = std::move(prices);
}

QCoro::Task<> WatchListV2Injector::initDI()
{
    Container &c = container();
    // The isRegistered checks let initDI run again without registering a type twice or replacing a
    // holder that screens already refer to.
    if (!c.isRegistered<WatchListBloc>())
        c.registerLazySingleton<WatchListBloc>(
            [] {
                // This body runs at the first fetch of the holder, so the list store's use cases
                // need to be registered by then, not when initDI runs.
                Container &store = watch_list::watchListInjector();
                auto bloc = std::make_unique<WatchListBloc>(
                    store.get<watch_list::GetWatchListUseCase>(),
                    store.get<watch_list::CreateWatchListUseCase>(),
                    store.get<watch_list::DeleteWatchListUseCase>(),
                    store.get<watch_list::UpdateWatchListUseCase>(), completedSources(),
                    []() -> NavigationServiceType & {
                        return locator().get<NavigationServiceType>();
                    });
                // Noted before ownership passes to the container. The QPointer turns null when the
                // holder is destroyed, so resetDI can't reach a dead object.
                builtBloc() = bloc.get();
                return bloc;
            },
            [](WatchListBloc &bloc) { bloc.close(); });
    if (!c.isRegistered<WatchListV2Navigator>())
        c.registerFactory<WatchListV2Navigator>([] {
            // Creating a navigator fetches the holder, and so builds it if nothing has done so
            // yet.
            Container &own = watchListV2Injector();
            return std::make_unique<WatchListV2NavigatorImpl>(
                locator().get<NavigationServiceType>(),
                WatchListV2NavigatorDeps{.bloc = own.get<WatchListBloc>(),
                                         .toast = own.get<ToastService>(),
                                         .prices = pricesSource(),
                                         .companiesBySymbols =
                                             completedSources().companiesBySymbols});
        });
    if (!c.isRegistered<ToastService>())
        c.registerLazySingleton<ToastService>([] { return std::make_unique<ToastService>(); });
    co_await c.allReady();
}

QCoro::Task<> WatchListV2Injector::resetDI()
{
    // Screens keep a reference to the holder: empty it rather than drop it.
    if (builtBloc())
        builtBloc()->reset();
    co_return;
}

} // namespace tovra::watch_list_v2
