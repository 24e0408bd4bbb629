/*
 * Turns the list screens' exits into route pushes or a call to the market navigator. The two
 * pushes hand their task to launch() and do not wait for the pushed page; the whole list travels
 * as the route argument.
 */
#include "features/watch_list/navigation/watch_list_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/watch_list/data/model/watch_list.h"
#include "features/watch_list/watch_list_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::watch_list {

void WatchListNavigatorImpl::toAddStock(const WatchList &list)
{
    launch(nullptr, m_navigation.push(watch_list::kWatchListAddRoute, list));
}

void WatchListNavigatorImpl::toEdit(const WatchList &list)
{
    launch(nullptr, m_navigation.push(watch_list::kWatchListEditRoute, list));
}

void WatchListNavigatorImpl::toStockDetail(const QString &symbol,
                                           const std::optional<market::CWDetail> &cwDetail)
{
    // Looked up at each call, so this class keeps no market object.
    market::marketInjector().get<market::MarketPlaceNavigator>().toStockDetail(symbol, cwDetail);
}

} // namespace tovra::watch_list
