/*
 * Connects the three list routes to their screens, building a new notifier each time a page is
 * made. Use cases and the navigator come from the feature's own container, the navigation service
 * from the locator, and quotes from the market container. The three screens are given the same
 * factory, marketMemberList(), for their rows; the mode in its args decides what those rows do.
 */
#include "features/watch_list/watch_list_pages.h"

#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/market/stock_kit/stock_list/stock_list_use_cases.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/navigation/watch_list_navigator.h"
#include "features/watch_list/ui/add/watch_list_add_stock_change_notifier.h"
#include "features/watch_list/ui/add/watch_list_add_stocks_screen.h"
#include "features/watch_list/ui/detail/watch_list_detail_change_notifier.h"
#include "features/watch_list/ui/detail/watch_list_detail_screen.h"
#include "features/watch_list/ui/edit/watch_list_edit_change_notifier.h"
#include "features/watch_list/ui/edit/watch_list_edit_screen.h"
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"
#include "features/watch_list/watch_list_injector.h"
#include "features/watch_list/watch_list_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::watch_list {

namespace {

WatchListScreen *marketMemberList(const WatchList &list, WatchListScreen::Args args)
{
    Container &market = market::marketInjector();
    // Read out beforehand because the call below also moves `args`, and the order in which its
    // arguments are evaluated is unspecified.
    const market::WatchStockMode mode = args.mode;
    // create() supplies new objects, so member lists do not share a StockListUseCases. The live
    // price use case is a temporary that is gone after this statement; only the result of call()
    // goes on to the notifier.
    return new WatchListScreen(std::make_unique<WatchListChangeNotifier>(
                                   market.create<market::StockListUseCases>(),
                                   market.create<market::MarketLiveStocksUseCase>()->call(), list,
                                   mode),
                               std::move(args));
}

// Looked up when a page is built, so the service need not be registered yet when
// registerWatchListPages() runs.
NavigationServiceType &pagesNavigation()
{
    return locator().get<NavigationServiceType>();
}

} // namespace

// Leaves the callbacks unset, so taps and selections have no receiver. The widget is created
// without a parent; the caller has to give it one or delete it.
QWidget *liveMemberList(const WatchList &list)
{
    return marketMemberList(list, {.mode = market::WatchStockMode::live_price});
}

void registerWatchListPages(RouteTable &table)
{
    // The argument arrives const and is copied so that it can be moved into the screen.
    table.registerPage(kWatchListRoute, [](const WatchListDetailScreen::Args &argument) {
        auto args = argument;
        Container &own = watchListInjector();
        // Built in a statement of its own, before the args are moved into the screen, because it
        // still reads args.watchList.
        auto notifier = std::make_unique<WatchListDetailChangeNotifier>(
            own.get<GetWatchListDetailUseCase>(), args.watchList);
        // The cast makes the lambda return QWidget * instead of a pointer to the concrete screen.
        return static_cast<QWidget *>(
            new WatchListDetailScreen(std::move(args), {.notifier = std::move(notifier),
                                                        .navigator = own.get<WatchListNavigator>(),
                                                        .navigation = pagesNavigation(),
                                                        .memberList = &marketMemberList}));
    });
    // The screen gets no list directly: it reaches the screen through the notifier, which also
    // receives the use case for reading the list's detail.
    table.registerPage(kWatchListEditRoute, [](const WatchList &argument) {
        Container &own = watchListInjector();
        auto notifier = std::make_unique<WatchListEditChangeNotifier>(
            own.get<UpdateWatchListUseCase>(), own.get<GetWatchListDetailUseCase>(), argument,
            pagesNavigation());
        return static_cast<QWidget *>(
            new WatchListEditScreen({.notifier = std::move(notifier),
                                     .navigator = own.get<WatchListNavigator>(),
                                     .navigation = pagesNavigation(),
                                     .memberList = &marketMemberList}));
    });
    // Unlike the edit page, this one is given neither a navigator nor the detail use case; its
    // notifier starts from the list passed as the argument.
    table.registerPage(kWatchListAddRoute, [](const WatchList &argument) {
        Container &own = watchListInjector();
        auto notifier = std::make_unique<WatchListAddStockChangeNotifier>(
            own.get<UpdateWatchListUseCase>(), argument, pagesNavigation());
        return static_cast<QWidget *>(
            new WatchListAddStocksScreen({.notifier = std::move(notifier),
                                          .navigation = pagesNavigation(),
                                          .memberList = &marketMemberList}));
    });
}

} // namespace tovra::watch_list
