#pragma once

#include "features/trading/domain/trading_data_source.h"

#include <functional>

namespace tovra::trading {

/// The trading screen's reads over the order unit and early-settlement preferences and the
/// services the composition root hands in. Without the contest's hooks the contest account is
/// not offered: no contest is registered or running.
class TradingDataSourceImpl final : public TradingDataSource
{
public:
    struct Deps
    {
        /// The own account's balance; none when the load failed.
        std::function<QCoro::Task<std::optional<TradingBalance>>()> ownBalance;
        std::function<QCoro::Task<QList<TradingHolding>>()> ownHoldings;
        std::function<QCoro::Task<std::optional<TradingCompanyFacts>>(QString symbol)>
            companyDetail;
        std::function<rx::Stream<market::LivePrices>()> livePrices;
        std::function<rx::Stream<QString>()> cashMoved;
        /// The contest account's balance (none when it failed or there is none) and holdings.
        std::function<QCoro::Task<std::optional<TradingBalance>>()> contestBalance;
        std::function<QCoro::Task<QList<TradingHolding>>()> contestHoldings;
        /// The contest wallet's buying power, whether the user plays and whether the contest runs.
        std::function<qint64()> contestBuyingPower;
        std::function<bool()> contestRegistered;
        std::function<bool()> contestRunning;
    };

    explicit TradingDataSourceImpl(Deps deps);

    [[nodiscard]] QCoro::Task<OrderUnit> getOrderUnit() override;
    void cacheOrderUnit(OrderUnit unit) override;
    [[nodiscard]] QCoro::Task<bool> getEnabledAdvancedPayment() override;

    [[nodiscard]] QCoro::Task<std::optional<TradingBalance>> ownBalance() override;
    [[nodiscard]] QCoro::Task<std::optional<TradingBalance>> contestBalance() override;
    [[nodiscard]] QCoro::Task<QList<TradingHolding>> ownHoldings() override;
    [[nodiscard]] QCoro::Task<QList<TradingHolding>> contestHoldings() override;
    [[nodiscard]] QCoro::Task<std::optional<TradingCompanyFacts>>
    companyDetail(QString symbol) override;

    [[nodiscard]] qint64 contestBuyingPower() const override;
    [[nodiscard]] bool contestRegistered() const override;
    [[nodiscard]] bool contestRunning() const override;
    [[nodiscard]] bool portfolioWalletHoldsStock() const override;

    [[nodiscard]] rx::Stream<market::LivePrices> livePrices() const override;
    [[nodiscard]] rx::Stream<QString> cashMoved() const override;

private:
    Deps m_deps;
};

} // namespace tovra::trading
