/*
 * Connects the portfolio to the tab bar, the market, trading, deposits and the community profile,
 * then registers its pages. The hooks look up their navigator, view model or repository when they
 * run. Opening a trade goes through tradeFromPortfolio, which packs the holding and the quote into
 * the trading screen's parameters.
 */
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/portfolio/navigation/portfolio_navigator_hooks.h"
#include "features/portfolio/portfolio_pages.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_routes.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service.h"

namespace tovra::wiring {

namespace {

// A holding opens the Sell side, nothing the Buy side.
void tradeFromPortfolio(std::optional<market::HoldingStock> holding,
                        std::optional<market::Stock> stock)
{
    trading::TradingScreenParams params;
    // The holding alone decides the side, even when a quote comes with it, and both are passed on.
    // With neither, the Buy side opens with no stock chosen.
    params.side = holding ? buysell::OrderBuySell::Sell : buysell::OrderBuySell::Buy;
    params.quote = std::move(stock);
    params.holding = std::move(holding);
    launch(nullptr, navigation().push(trading::kTradingDetailRoute, std::move(params)));
}

} // namespace

void wirePortfolio(RouteTable &table, AppChangeNotifier &appState)
{
    portfolio::setPortfolioNavigatorHooks(required<portfolio::PortfolioNavigatorHooks>(
        "portfolio::PortfolioNavigatorHooks",
        {
            .showPortfolioTab =
                [] {
                    // The portfolio's tab goes by the name `categories` in the tab bar's enum; the
                    // order flow's way back to the portfolio uses the same value.
                    locator().get<screens::MainTabBarViewModel>().changeTab(
                        screens::MainTabBarItem::categories);
                },
            .toMarketTab =
                [] { market::marketInjector().get<market::MarketPlaceNavigator>().start(); },
            .verified = verified(appState),
            .stockDetail =
                [](QString symbol, std::optional<market::CWDetail> terms) {
                    // The terms stay optional on the way through, so a stock without covered
                    // warrant details reaches the navigator as nullopt.
                    market::marketInjector().get<market::MarketPlaceNavigator>().toStockDetail(
                        std::move(symbol), std::move(terms));
                },
            .groupDetail =
                [](QString code) {
                    market::marketInjector().get<market::MarketPlaceNavigator>().toGroupDetail(
                        std::move(code));
                },
            .trading = &tradeFromPortfolio,
            .deposit =
                [] { launch(nullptr, navigation().push(deposit_withdraw::kDwDepositInputRoute)); },
            .walletRebuilt =
                [](qint64 walletTotal, std::optional<qint64> fixedSavings) {
                    // The repository is a reference held by the injector, not an object created
                    // here, so it is still there while the launched update runs on after this hook
                    // has returned.
                    auto &profiles =
                        community::communityInjector().get<community::CmProfileRepository>();
                    // A missing savings figure is passed on as nullopt and not turned into 0,
                    // which keeps an unknown amount apart from an empty one.
                    launch(nullptr, profiles.updateAnalysis(walletTotal, fixedSavings));
                },
        }));
    portfolio::registerPortfolioPages(table, locator().get<NavigationServiceType>());
}

} // namespace tovra::wiring
