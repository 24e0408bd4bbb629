/*
 * Registers the feature's store, repository, use cases and navigator as singletons built on first
 * request. The factories look up their dependencies only when they run, so asking for a use case
 * builds the repository, which in turn builds the data source. The hooks therefore have to be
 * installed through configureWatchList() before the first such request, not necessarily before
 * initDI().
 */
#include "features/watch_list/watch_list_injector.h"

#include "core/registry/container.h"
#include "features/watch_list/data/watch_list_firebase_data_source.h"
#include "features/watch_list/data/watch_list_repository.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/navigation/watch_list_navigator.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::watch_list {

namespace {

// One slot shared by configureWatchList(), which fills it, and the data source factory, which
// reads it.
WatchListStoreHooks &storeHooks()
{
    static WatchListStoreHooks hooks;
    return hooks;
}

template<class UseCase> void registerWatchListUseCase(Container &container)
{
    // An existing registration is kept, so initDI() can run again without registering the type
    // twice.
    if (container.isRegistered<UseCase>())
        return;
    container.registerLazySingleton<UseCase>(
        [] { return std::make_unique<UseCase>(watchListInjector().get<WatchListRepository>()); });
}

} // namespace

Container &watchListInjector()
{
    static Container container;
    return container;
}

void configureWatchList(WatchListStoreHooks hooks)
{
    storeHooks() = std::move(hooks);
}

QCoro::Task<> WatchListInject::initDI()
{
    Container &c = container();
    if (!c.isRegistered<WatchListFirebaseDataSource>())
        c.registerLazySingleton<WatchListFirebaseDataSource>([] {
            // Built at first use, after the application has configured the hooks.
            return std::make_unique<WatchListFirebaseDataSourceImpl>(storeHooks());
        });
    if (!c.isRegistered<WatchListRepository>())
        c.registerLazySingleton<WatchListRepository>([] {
            return std::make_unique<WatchListRepositoryImpl>(
                watchListInjector().get<WatchListFirebaseDataSource>());
        });
    registerWatchListUseCase<CreateWatchListUseCase>(c);
    registerWatchListUseCase<DeleteWatchListUseCase>(c);
    registerWatchListUseCase<GetWatchListUseCase>(c);
    registerWatchListUseCase<UpdateWatchListUseCase>(c);
    registerWatchListUseCase<GetWatchListDetailUseCase>(c);
    if (!c.isRegistered<WatchListNavigator>())
        c.registerLazySingleton<WatchListNavigator>([] {
            // The navigation service comes from the application-wide locator, not from this
            // container, and must be registered there before the navigator is first requested.
            return std::make_unique<WatchListNavigatorImpl>(locator().get<NavigationServiceType>());
        });
    co_await c.allReady();
}

} // namespace tovra::watch_list
