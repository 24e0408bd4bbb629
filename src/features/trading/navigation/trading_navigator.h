#pragma once

#include "features/trading/domain/trading_types.h"

#include <optional>

namespace tovra::buysell {
struct BuySellConfirmArguments;
}

namespace tovra::trading {

/// Where the trading screen leads.
class TradingNavigator
{
public:
    virtual ~TradingNavigator() = default;

    /// Pushes "/order_unit_screen"; `onSelected` gets the choice before the picker closes.
    virtual void toOrderUnit(BuySellOptionSelected onSelected, OrderBuySell side,
                             std::optional<QString> symbol) = 0;
    /// Pushes "/trading_confirm"; `closed` runs once it is closed.
    virtual void toConfirm(buysell::BuySellConfirmArguments arguments,
                           std::function<void()> closed) = 0;
    virtual void showEscrowInfo() = 0;
    /// The covered-warrant matched-price note, for a sale or a purchase.
    virtual void showCWWarning(bool isSell) = 0;
    virtual void showMarketPriceInfo() = 0;
    /// The deposit amount screen, marked as reached from trading.
    virtual void toDeposit() = 0;
    /// The deposit pre-order for what an order lacks, marked as reached from trading.
    virtual void toDepositPreOrder(qint64 amount) = 0;
    /// The contest's transfer sheet.
    virtual void toMoxTransfer() = 0;
    /// The navigation's loading overlay, while the holdings load.
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
};

} // namespace tovra::trading
