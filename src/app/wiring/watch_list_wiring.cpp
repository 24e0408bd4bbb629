/*
 * Connects both generations of watch lists to their data: the older feature gets the document
 * store and the user's id, the newer one its symbol sources and live prices. Holdings come from
 * the portfolio and the recent search from the device's cache, each turned into the form the bloc
 * asks for. The market's picker is also given a way to create a list. Configuration comes first
 * and the pages of both features are registered at the end.
 */
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/market/domain/model/wallet.h"
#include "features/market/stock_kit/market_stocks/stock_pick_selection.h"
#include "features/watch_list/data/watch_list_firebase_data_source.h"
#include "features/watch_list/watch_list_injector.h"
#include "features/watch_list/watch_list_pages.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "features/watch_list_v2/watch_list_v2_pages.h"
#include "platform/cache/cache_service.h"

namespace tovra::wiring {

namespace {

QCoro::Task<QStringList> holdingsSymbols()
{
    auto reading = ownPortfolio();
    const std::optional<market::Portfolio> portfolio = co_await std::move(reading);
    QStringList symbols;
    // A portfolio that could not be read gives an empty list, the same as a user who holds
    // nothing; otherwise the symbols keep the holdings' order.
    if (portfolio)
        for (const market::HoldingStock &holding : portfolio->holdings)
            symbols.append(holding.stockSymbol);
    co_return symbols;
}

QCoro::Task<std::optional<watch_list::WatchList>> recentSearch()
{
    auto reading = CacheService::shared().getSearchStock();
    const std::optional<CacheService::Json> entry = co_await std::move(reading);
    if (!entry)
        co_return std::nullopt;
    // Covers only the decoding. An exception from the cache read above is not caught and reaches
    // the caller.
    try {
        co_return watch_list::WatchList::fromMap(*entry);
    } catch (const std::exception &) {
        co_return std::nullopt; // an unreadable entry counts as none
    }
}

QCoro::Task<watch_list::WatchList> saveRecentSearch(QStringList symbols)
{
    auto saving = CacheService::shared().saveSearchStock(std::move(symbols));
    const CacheService::Json entry = co_await std::move(saving);
    // Decodes the entry that the cache gives back, so the caller gets the list as saved and not
    // simply its own symbols. Unlike recentSearch, an entry that cannot be decoded throws.
    co_return watch_list::WatchList::fromMap(entry);
}

} // namespace

void wireWatchLists(RouteTable &table, AppChangeNotifier &)
{
    watch_list::configureWatchList(required<watch_list::WatchListStoreHooks>(
        "watch_list::WatchListStoreHooks", {.documents = &documents, .userId = &signedInUserId}));
    watch_list_v2::configureWatchListV2(required<watch_list_v2::WatchListBlocSources>(
        "watch_list_v2::WatchListBlocSources",
        {
            .holdingsSymbols = &holdingsSymbols,
            .recentSearch = &recentSearch,
            .saveRecentSearch = &saveRecentSearch,
            .companiesBySymbols = &watch_list_v2::marketCompaniesBySymbols,
            .companiesByGroup = &watch_list_v2::marketCompaniesByGroup,
        }));
    market::setMarketCreateWatchList([](QStringList symbols, QString suggest) {
        // The arguments change places: the hook passes symbols first, the navigator wants the
        // suggestion first.
        return watch_list_v2::watchListV2Injector()
            .create<watch_list_v2::WatchListV2Navigator>()
            ->toCreateWatchList(std::move(suggest), std::move(symbols));
    });
    watch_list_v2::installStockListWatchHooks();
    // Passes the function itself, because calling livePrices needs the root object, which need not
    // be there during the wiring.
    watch_list_v2::setWatchListV2Prices(&livePrices);
    watch_list::registerWatchListPages(table);
    watch_list_v2::registerWatchListV2Pages(table);
}

} // namespace tovra::wiring
