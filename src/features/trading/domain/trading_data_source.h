#pragma once

#include "features/market/domain/model/live_price_map.h"
#include "features/trading/domain/trading_types.h"

#include "core/rx/stream.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace tovra::trading {

/// What the trading state reads of the accounts, the contest, the preferences and the market.
/// Failures of the loads are answered as nothing (no balance, no holdings).
class TradingDataSource
{
public:
    virtual ~TradingDataSource() = default;

    [[nodiscard]] virtual QCoro::Task<OrderUnit> getOrderUnit() = 0;
    virtual void cacheOrderUnit(OrderUnit unit) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> getEnabledAdvancedPayment() = 0;

    [[nodiscard]] virtual QCoro::Task<std::optional<TradingBalance>> ownBalance() = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<TradingBalance>> contestBalance() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<TradingHolding>> ownHoldings() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<TradingHolding>> contestHoldings() = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<TradingCompanyFacts>>
    companyDetail(QString symbol) = 0;

    /// The contest wallet's buying power; 0 while it is not loaded.
    [[nodiscard]] virtual qint64 contestBuyingPower() const = 0;
    [[nodiscard]] virtual bool contestRegistered() const = 0;
    [[nodiscard]] virtual bool contestRunning() const = 0;
    /// Whether the portfolio's application-wide wallet of the own account holds a stock; false
    /// while that wallet is not loaded.
    [[nodiscard]] virtual bool portfolioWalletHoldsStock() const = 0;

    [[nodiscard]] virtual rx::Stream<market::LivePrices> livePrices() const = 0;
    /// The id of each deposit or withdrawal of the user that went through from now on: the
    /// cash changed without an order of this screen. A result may come more than once.
    [[nodiscard]] virtual rx::Stream<QString> cashMoved() const = 0;
};

} // namespace tovra::trading
