/*
 * Carries out the portfolio's moves between screens. Screens with a known route and the feature's
 * own sheets go straight to the navigation service, while moves that depend on other features run
 * through the hooks given at construction. The methods return without waiting for the opened page
 * to finish.
 */
#include "features/portfolio/navigation/portfolio_navigator_impl.h"

#include "core/launch.h"
#include "features/buysell/buysell_routes.h"
#include "features/market/domain/model/stock.h"
#include "features/portfolio/portfolio_routes.h"
#include "features/portfolio/ui/portfolio_indicator.h"
#include "features/portfolio/ui/portfolio_sector_detail_screen.h"
#include "features/portfolio/ui/portfolio_sharing_bottom_sheet.h"
#include "features/saving_product/saving_product_routes.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::portfolio {

PortfolioNavigatorImpl::PortfolioNavigatorImpl(NavigationServiceType &navigation,
                                               PortfolioNavigatorHooks hooks)
    : m_navigation(navigation), m_hooks(std::move(hooks))
{}

void PortfolioNavigatorImpl::start()
{
    // Pops to the tab bar first, then selects the tab on it; without the hook the bar keeps its
    // current tab.
    m_navigation.popToPath(QLatin1String(routes::kMainTabBar));
    if (m_hooks.showPortfolioTab)
        m_hooks.showPortfolioTab();
}

void PortfolioNavigatorImpl::toIndicator(int index)
{
    launch(nullptr, m_navigation.modalBottomPage(new PortfolioIndicator(index)));
}

void PortfolioNavigatorImpl::toStockDetail(QString symbol, std::optional<market::CWDetail> cwDetail)
{
    // Without an installed hook the call does nothing.
    if (m_hooks.stockDetail)
        m_hooks.stockDetail(std::move(symbol), std::move(cwDetail));
}

void PortfolioNavigatorImpl::toGroupDetail(QString code)
{
    if (m_hooks.groupDetail)
        m_hooks.groupDetail(std::move(code));
}

void PortfolioNavigatorImpl::toTrading(std::optional<market::HoldingStock> holding,
                                       std::optional<market::Stock> stock)
{
    // Both optionals are passed on untouched; choosing between buying and selling is left to the
    // hook.
    if (m_hooks.trading)
        m_hooks.trading(std::move(holding), std::move(stock));
}

void PortfolioNavigatorImpl::toSaving()
{
    // A verified hook that returns false ends the call here, before the route is pushed.
    if (m_hooks.verified && !m_hooks.verified())
        return;
    launch(nullptr, m_navigation.push(saving_product::kSavingMainRoute));
}

void PortfolioNavigatorImpl::toDeposit()
{
    // The same check as for savings, asked again on every call and not remembered.
    if (m_hooks.verified && !m_hooks.verified())
        return;
    m_hooks.deposit();
}

void PortfolioNavigatorImpl::goSectorDetail(AssetsChartSector sector,
                                            QList<market::HoldingStock> holdings,
                                            market::Wallet wallet)
{
    // The screen receives its data by value in the route arguments, so it shows the holdings and
    // wallet as they were at this call.
    launch(nullptr, m_navigation.push(portfolio::kPortfolioSectorRoute,
                                      PortfolioSectorArgs{std::move(sector), std::move(holdings),
                                                          std::move(wallet)}));
}

void PortfolioNavigatorImpl::goSharing(bool hasCoveredWarrant, bool hasEtf, bool hasStock,
                                       std::function<void(PortfolioSharingData)> onDownload,
                                       std::function<void(PortfolioSharingData)> onShare)
{
    // Designated initialisers must follow the order in which the sheet's struct declares its
    // fields, which differs from this method's parameter order. Naming them also keeps the three
    // flags from being swapped.
    auto *sheet = new PortfolioSharingBottomSheet({.hasStock = hasStock,
                                                   .hasEtf = hasEtf,
                                                   .hasCoveredWarrant = hasCoveredWarrant,
                                                   .onShare = std::move(onShare),
                                                   .onDownload = std::move(onDownload)});
    launch(nullptr, m_navigation.modalBottomPage(sheet));
}

void PortfolioNavigatorImpl::toMarketTab()
{
    if (m_hooks.toMarketTab)
        m_hooks.toMarketTab();
}

void PortfolioNavigatorImpl::toOrderDetail(QString orderId)
{
    // The page belongs to order entry, so only the id travels and no portfolio data goes with it.
    launch(nullptr, m_navigation.push(buysell::kBuySellOrderDetailRoute, orderId));
}

} // namespace tovra::portfolio
