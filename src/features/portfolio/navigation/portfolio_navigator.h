#pragma once

#include "features/market/domain/model/company_simple.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_types.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

namespace tovra::market {
struct Stock;
}

namespace tovra::portfolio {

/// How the portfolio moves to and from its screens and sheets.
class PortfolioNavigator
{
public:
    virtual ~PortfolioNavigator() = default;

    /// Back to the main tab bar on the portfolio tab.
    virtual void start() = 0;
    virtual void toIndicator(int index) = 0;
    virtual void toStockDetail(QString symbol, std::optional<market::CWDetail> cwDetail) = 0;
    virtual void toGroupDetail(QString code) = 0;
    /// Buy without a holding, sell with one.
    virtual void toTrading(std::optional<market::HoldingStock> holding,
                           std::optional<market::Stock> stock) = 0;
    /// After the verification gate.
    virtual void toSaving() = 0;
    /// After the verification gate.
    virtual void toDeposit() = 0;
    virtual void goSectorDetail(AssetsChartSector sector, QList<market::HoldingStock> holdings,
                                market::Wallet wallet) = 0;
    virtual void goSharing(bool hasCoveredWarrant, bool hasEtf, bool hasStock,
                           std::function<void(PortfolioSharingData)> onDownload,
                           std::function<void(PortfolioSharingData)> onShare) = 0;
    virtual void toMarketTab() = 0;
    virtual void toOrderDetail(QString orderId) = 0;
};

} // namespace tovra::portfolio
