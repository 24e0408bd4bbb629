/*
 * Declares the TradingNavigator that works on the application's NavigationServiceType, which is
 * forward-declared here so that includers don't pull in its header.
 */
#pragma once

#include "features/trading/navigation/trading_navigator.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::trading {

class TradingNavigatorImpl final : public TradingNavigator
{
public:
    explicit TradingNavigatorImpl(NavigationServiceType &navigation);

    void toOrderUnit(BuySellOptionSelected onSelected, OrderBuySell side,
                     std::optional<QString> symbol) override;
    void toConfirm(buysell::BuySellConfirmArguments arguments,
                   std::function<void()> closed) override;
    void showEscrowInfo() override;
    void showCWWarning(bool isSell) override;
    void showMarketPriceInfo() override;
    void toDeposit() override;
    void toDepositPreOrder(qint64 amount) override;
    void toMoxTransfer() override;
    void showLoading() override;
    void hideLoading() override;

private:
    // Shared by the escrow and covered-warrant notes; the market price note is shown as a dialog
    // instead.
    void showSheet(QWidget *sheet);

    // Not owned: the service must outlive this object.
    NavigationServiceType &m_navigation;
};

} // namespace tovra::trading
