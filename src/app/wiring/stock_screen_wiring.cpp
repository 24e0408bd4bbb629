/*
 * Fills the hooks through which the market's stock page reaches the portfolio, the watch lists,
 * order entry and the community. The page speaks its own types, so the functions here translate:
 * watch lists are cut down to id and stocks on the way out, and a trade request becomes the
 * trading screen's parameters. The whole set passes through required before the page is configured
 * with it, and no route is registered here.
 */
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/feed/ui/stock_tab/cm_stock_detail_tab.h"
#include "features/market/domain/model/wallet.h"
#include "features/market/ui/stock_detail_v2/stock_screen_hooks.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_routes.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/watch_list_injector.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

QCoro::Task<QList<market::StockWatchList>> stockWatchLists()
{
    auto &useCase = watch_list::watchListInjector().get<watch_list::GetWatchListUseCase>();
    auto reading = useCase();
    const QList<watch_list::WatchList> lists = co_await std::move(reading);
    QList<market::StockWatchList> shown;
    // Only the id and the stocks cross over, in the order the use case gave them; an update
    // therefore has to find the rest of the list again by its id.
    for (const auto &list : lists)
        shown.append({list.id, list.stocks});
    co_return shown;
}

QCoro::Task<> saveStockWatchList(market::StockWatchList list)
{
    // Reads the stored list first because the page's version carries no more than id and stocks.
    // Saving that version directly would lose the list's other fields.
    auto &getList = watch_list::watchListInjector().get<watch_list::GetWatchListDetailUseCase>();
    auto reading = getList(list.id); // started before the await (GCC 12)
    watch_list::WatchList stored = co_await std::move(reading);
    // Replaces the stocks as a whole, with no merging: stored A, B and a page list of B, C leaves
    // B, C.
    stored.stocks = list.stocks;
    auto &update = watch_list::watchListInjector().get<watch_list::UpdateWatchListUseCase>();
    auto saving = update(std::move(stored));
    co_await std::move(saving);
}

void toTradingScreen(market::StockTradeRequest request)
{
    trading::TradingScreenParams params;
    // The request's flag has two states, so anything that is not a sale opens as a purchase.
    params.side = request.sell ? buysell::OrderBuySell::Sell : buysell::OrderBuySell::Buy;
    params.quote = std::move(request.stock);
    params.companyDetail = std::move(request.companyDetail);
    params.cwDetail = std::move(request.cwDetail);
    params.holding = std::move(request.holding);
    params.copiedPost = std::move(request.copiedPost);
    // The parameters are moved, not copied, into the push; params must not be read after this
    // line.
    launch(nullptr, navigation().push(trading::kTradingDetailRoute, std::move(params)));
}

} // namespace

// The stock page over the portfolio and the watch lists; order entry takes the page's request
// on its route.
void wireStockScreen(RouteTable &, AppChangeNotifier &)
{
    market::configureStockScreen(required<market::StockScreenHooks>(
        "market::StockScreenHooks",
        {
            .getPortfolios = &ownPortfolio,
            .currentWallet = &currentWallet,
            .getWatchLists = &stockWatchLists,
            .updateWatchList = &saveStockWatchList,
            .addToWatchList =
                [](QString symbol) {
                    watch_list_v2::watchListV2Injector()
                        .create<watch_list_v2::WatchListV2Navigator>()
                        ->toAddStock({symbol});
                },
            .toTradingScreen = &toTradingScreen,
            .communityTab = [](QString symbol, QWidget *parent) -> QWidget * {
                // Built with the given parent, which by Qt's rules then deletes the tab; with a
                // null parent the caller has to.
                return new community::CmStockDetailTab(std::move(symbol), parent);
            },
        }));
}

} // namespace tovra::wiring
