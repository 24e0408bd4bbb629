/*
 * Turns the market's navigation requests into typed route pushes on the navigation service. The
 * overview's navigator pushes nothing itself: it finds the stock and industry navigators in the
 * market registry at each call, so both must be registered before it is used. Pushes and web pages
 * are launched as tasks nobody here waits for.
 */
#include "features/market/navigation/market_navigators.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/market_injector.h"
#include "features/market/market_routes.h"
#include "platform/device/url_app_helper.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::market {

namespace {

// `type_identity_t` keeps the argument out of deduction: `Args` comes from the key alone, so a
// plain QString converts to the optional a key asks for.
template<class Args>
void pushNamed(NavigationServiceType &navigation, const RouteKey<Args> &key,
               std::type_identity_t<Args> argument)
{
    launch(nullptr, navigation.push(key, std::move(argument)));
}

} // namespace

void StockScreenNavigatorImpl::start(StockDetalArgs args)
{
    pushNamed(m_navigation, kStockScreenV2Route, std::move(args));
}

void MarketIndustryNavigatorImpl::start(std::optional<QString> code)
{
    pushNamed(m_navigation, kMarketCompanySectorRoute, std::move(code));
}

void MarketIndustryNavigatorImpl::startIndustry(QString code)
{
    pushNamed(m_navigation, kMarketIndustryRoute, std::move(code));
}

void MarketIndustryNavigatorImpl::startIndex(QString code)
{
    pushNamed(m_navigation, kMarketIndexRoute, std::move(code));
}

void MarketPlaceNavigatorImpl::start()
{
    // Returns to the tab bar before the tab changes; without a tab switch the user stays on the
    // tab that was open.
    m_navigation.popToPath(QStringLiteral("main_tab_bar"));
    if (m_selectMarketTab)
        m_selectMarketTab();
}

void MarketPlaceNavigatorImpl::toStockDetail(QString symbol, std::optional<CWDetail> cwDetail)
{
    // `copiedPost` is left empty: this way in never carries an order to copy.
    marketInjector().get<StockScreenNavigator>().start(
        StockDetalArgs{std::move(symbol), std::move(cwDetail)});
}

void MarketPlaceNavigatorImpl::toWebsite(QString url, QString title)
{
    launch(nullptr, UrlAppHelper::open(std::move(url), std::move(title)));
}

void MarketPlaceNavigatorImpl::toIndustryDetail(QString code)
{
    marketInjector().get<MarketIndustryNavigator>().startIndustry(std::move(code));
}

void MarketPlaceNavigatorImpl::toIndexDetail(QString code)
{
    marketInjector().get<MarketIndustryNavigator>().startIndex(std::move(code));
}

void MarketPlaceNavigatorImpl::toGroupDetail(QString code)
{
    // The code is wrapped in an optional that is always set, even for an empty string.
    marketInjector().get<MarketIndustryNavigator>().start(std::move(code));
}

} // namespace tovra::market
