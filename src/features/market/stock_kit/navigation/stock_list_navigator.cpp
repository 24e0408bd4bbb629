/*
 * Carries a tap in a stock list to its destination. The list itself is a route pushed on the
 * navigation service, the detail screen opens through a navigator from the market injector, and
 * trades and cash moves go to installed hooks. The hooks sit in two process-wide structs that each
 * setter replaces whole, so installing them comes before the first tap that needs them.
 */
#include "features/market/stock_kit/navigation/stock_list_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/stock_kit/stock_kit_routes.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::market {

namespace {

StockListWatchHooks &watchHooks()
{
    // Built on first use, so a setter called early in start-up still finds a constructed struct.
    static StockListWatchHooks hooks;
    return hooks;
}

StockListTradeHooks &tradeHooks()
{
    static StockListTradeHooks hooks;
    return hooks;
}

} // namespace

void setStockListWatchHooks(StockListWatchHooks hooks)
{
    watchHooks() = std::move(hooks);
}

void setStockListTradeHooks(StockListTradeHooks hooks)
{
    tradeHooks() = std::move(hooks);
}

const StockListWatchHooks &stockListWatchHooks()
{
    return watchHooks();
}

StockListNavigatorImpl::StockListNavigatorImpl(NavigationServiceType &navigation,
                                               std::function<bool()> verified)
    : m_navigation(navigation), m_verified(std::move(verified))
{}

void StockListNavigatorImpl::start(std::optional<StockListNavigatorDto> dto)
{
    launch(nullptr, m_navigation.push(kMarketStockListRoute, std::move(dto)));
}

void StockListNavigatorImpl::toDetail(QString symbol, std::optional<CWDetail> cwDetail)
{
    marketInjector().get<StockScreenNavigator>().start({std::move(symbol), std::move(cwDetail)});
}

void StockListNavigatorImpl::toBuy()
{
    // One hook serves both sides: false buys, true sells.
    tradeHooks().trade(false);
}

void StockListNavigatorImpl::toSell()
{
    tradeHooks().trade(true);
}

void StockListNavigatorImpl::toDeposit()
{
    // An empty callback counts as a refusal, so without one neither deposit nor withdrawal goes
    // on.
    if (m_verified && m_verified())
        tradeHooks().deposit();
}

void StockListNavigatorImpl::toWithdrawal()
{
    if (m_verified && m_verified())
        tradeHooks().withdraw();
}

} // namespace tovra::market
