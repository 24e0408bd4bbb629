#include "features/market/stock_kit/navigation/stock_list_navigator.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::market {

namespace {

StockListWatchHooks &watchHooks()
{
    static StockListWatchHooks hooks;
    return hooks;
}

} // namespace

void setStockListWatchHooks(StockListWatchHooks hooks)
{
    watchHooks() = std::move(hooks);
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
    std::any argument;
    if (dto)
        argument = std::move(*dto);
    launch(nullptr, m_navigation.push(QLatin1String(routes::kMarketStockList), argument));
}

void StockListNavigatorImpl::toDetail(QString symbol, std::optional<CWDetail> cwDetail)
{
    marketInjector().get<StockScreenNavigator>().start({std::move(symbol), std::move(cwDetail)});
}

// Order entry reads its side from the route's text argument until its own parameters exist.
void StockListNavigatorImpl::toBuy()
{
    launch(nullptr,
           m_navigation.push(QLatin1String(routes::kTradingDetail), QStringLiteral("buy")));
}

void StockListNavigatorImpl::toSell()
{
    launch(nullptr,
           m_navigation.push(QLatin1String(routes::kTradingDetail), QStringLiteral("sell")));
}

void StockListNavigatorImpl::toDeposit()
{
    if (m_verified && m_verified())
        launch(nullptr, m_navigation.push(QLatin1String(routes::kDwDepositInput)));
}

void StockListNavigatorImpl::toWithdrawal()
{
    if (m_verified && m_verified())
        launch(nullptr, m_navigation.push(QLatin1String(routes::kDwWithdrawInput)));
}

} // namespace tovra::market
