/*
 * Connects the feature to the route table and to the market's stock lists by handing each a set of
 * callbacks. The callbacks look up the holder, navigator or toast service when they run, so
 * installing them builds none of these. List changes travel to the holder as events, while pages
 * and sheets go through a short-lived navigator.
 */
#include "features/watch_list_v2/watch_list_v2_pages.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/toast_service.h"
#include "features/watch_list_v2/ui/watch_list_v2_all.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "features/watch_list_v2/watch_list_v2_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

#include <QPointer>

namespace tovra::watch_list_v2 {

namespace {

WatchListBloc &pagesBloc()
{
    return watchListV2Injector().get<WatchListBloc>();
}

std::unique_ptr<WatchListV2Navigator> pagesNavigator()
{
    // Each call makes a new navigator owned by the caller. The callbacks here use it as a
    // temporary that dies at the end of the statement, even while a task it started is still
    // running.
    return watchListV2Injector().create<WatchListV2Navigator>();
}

} // namespace

void registerWatchListV2Pages(RouteTable &table)
{
    table.registerPage(kWatchListV2AllRoute, []() {
        // A new page is built each time the route's builder runs, but all of them share the one
        // holder.
        auto *page = new WatchListV2All(
            pagesBloc(),
            {.onBack = [] { locator().get<NavigationServiceType>().pop(); },
             .createWatchList = [] { launch(nullptr, pagesNavigator()->toCreateWatchList()); },
             .openDetail =
                 [](const watch_list::WatchList &list) { pagesNavigator()->toDetail(list); },
             .confirmDelete =
                 [](std::function<void()> onConfirmed) {
                     pagesNavigator()->confirmDelete(std::nullopt, std::nullopt,
                                                     std::move(onConfirmed), nullptr);
                 }});
        return static_cast<QWidget *>(page);
    });
}

QStringList watchedSymbolsOf(const WatchListBloc &bloc)
{
    // The stored-list count decides, not the symbols: with a count of 0 the result is empty even
    // if the holder follows 30 symbols for display.
    return bloc.watchListCount() > 0 ? bloc.followedSymbols() : QStringList();
}

void installStockListWatchHooks()
{
    market::setStockListWatchHooks({
        .watchedSymbols = [] { return watchedSymbolsOf(pagesBloc()); },
        .openAddSheet = [](const QString &symbol) { pagesNavigator()->toAddStock({symbol}); },
        .updateWatchList =
            [](const market::StockListWatchList &picked) {
                WatchListBloc &bloc = pagesBloc();
                const QList<watch_list::WatchList> &shown = bloc.state().data;
                // Matching is by id alone. If list 7 is shown with symbols A and B and the picker
                // returns id 7 with A and C, the copy gets A and C and keeps its shown name; the
                // picker's name is used only when no id matches.
                const auto known =
                    std::find_if(shown.cbegin(), shown.cend(),
                                 [&picked](const auto &list) { return list.id == picked.id; });
                // The shown list keeps its icon and description; the picker knows only the rest.
                watch_list::WatchList list = known != shown.cend()
                                                 ? known->copyWith({.symbols = picked.symbols})
                                                 : watch_list::WatchList{.id = picked.id,
                                                                         .name = picked.name,
                                                                         .stocks = picked.symbols};
                bloc.add(UpdateWatchList{std::move(list)});
            },
        .updateRecentStock =
            [](const QString &symbol) { pagesBloc().add(UpdateRecentStock{{symbol}}); },
        .showFailure =
            [](const QString &message) { pagesNavigator()->showAddStockFailure(message); },
        .closeFailure = [] { watchListV2Injector().get<ToastService>().close(); },
    });
}

} // namespace tovra::watch_list_v2
