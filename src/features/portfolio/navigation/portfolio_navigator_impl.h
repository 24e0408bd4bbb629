/*
 * Declares the navigator behind the portfolio's abstract interface and the set of callbacks it
 * uses to reach other features. Keeping those as plain functions spares this header their
 * includes. The navigator keeps its own set of hooks from construction on, next to a reference to
 * the navigation service.
 */
#pragma once

#include "features/portfolio/navigation/portfolio_navigator.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::portfolio {

/// What the navigator asks of the tab bar, the market, order entry and the verification gate.
struct PortfolioNavigatorHooks
{
    std::function<void()> showPortfolioTab;
    std::function<void()> toMarketTab;
    // Asked before savings and deposit open; false stops the move.
    std::function<bool()> verified;
    std::function<void(QString symbol, std::optional<market::CWDetail>)> stockDetail;
    std::function<void(QString code)> groupDetail;
    // Receives the holding and stock just as toTrading got them; either may be absent.
    std::function<void(std::optional<market::HoldingStock>, std::optional<market::Stock>)> trading;
    std::function<void()> deposit;
    /// The community's daily balance upload, not awaited; amounts in whole đồng.
    std::function<void(qint64 walletTotal, std::optional<qint64> fixedSavings)> walletRebuilt;
};

class PortfolioNavigatorImpl final : public PortfolioNavigator
{
public:
    PortfolioNavigatorImpl(NavigationServiceType &navigation, PortfolioNavigatorHooks hooks);

    void start() override;
    void toIndicator(int index) override;
    void toStockDetail(QString symbol, std::optional<market::CWDetail> cwDetail) override;
    void toGroupDetail(QString code) override;
    void toTrading(std::optional<market::HoldingStock> holding,
                   std::optional<market::Stock> stock) override;
    void toSaving() override;
    void toDeposit() override;
    void goSectorDetail(AssetsChartSector sector, QList<market::HoldingStock> holdings,
                        market::Wallet wallet) override;
    void goSharing(bool hasCoveredWarrant, bool hasEtf, bool hasStock,
                   std::function<void(PortfolioSharingData)> onDownload,
                   std::function<void(PortfolioSharingData)> onShare) override;
    void toMarketTab() override;
    void toOrderDetail(QString orderId) override;

private:
    // Not owned; the service must outlive the navigator.
    NavigationServiceType &m_navigation;
    // Moved in at construction, so hooks installed afterwards do not change an existing navigator.
    PortfolioNavigatorHooks m_hooks;
};

} // namespace tovra::portfolio
