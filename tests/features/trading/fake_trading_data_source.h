/*
 * Stands in for the trading data source and the navigator, so that tests can drive the order form
 * without a server or real pages. Tests write the answers into public fields and push live prices
 * and cash moves through the two subjects; the getters hand back what the fields hold when the
 * form asks. The navigator opens nothing: it counts or stores what it is called with and keeps the
 * callbacks, which a test then runs itself to play the user's choice or the closing of a page.
 */
#pragma once

#include "features/buysell/domain/buy_sell_confirm_arguments.h"
#include "features/trading/domain/trading_data_source.h"
#include "features/trading/navigation/trading_navigator.h"

#include "core/rx/subject.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace tovra::trading::fakes {

/// Answers at once with what the test set.
class FakeTradingDataSource final : public TradingDataSource
{
public:
    QCoro::Task<OrderUnit> getOrderUnit() override { co_return storedUnit; }
    // Writes the field getOrderUnit() reads, so a unit cached by one form is what the next form on
    // the same source gets.
    void cacheOrderUnit(OrderUnit unit) override { storedUnit = unit; }
    QCoro::Task<bool> getEnabledAdvancedPayment() override { co_return false; }
    QCoro::Task<std::optional<TradingBalance>> ownBalance() override
    {
        const auto value = own;
        co_return value;
    }
    QCoro::Task<std::optional<TradingBalance>> contestBalance() override
    {
        const auto value = contest;
        co_return value;
    }
    QCoro::Task<QList<TradingHolding>> ownHoldings() override
    {
        const auto value = ownHoldingList;
        co_return value;
    }
    QCoro::Task<QList<TradingHolding>> contestHoldings() override
    {
        const auto value = contestHoldingList;
        co_return value;
    }
    QCoro::Task<std::optional<TradingCompanyFacts>> companyDetail(QString symbol) override
    {
        // Recorded before any wait, so a test can see the request while its answer is still
        // pending.
        companiesAsked.append(symbol);
        const int delayMs = companyDelayMs;
        if (delayMs > 0) {
            // The timer needs a turning event loop; until it fires the caller has no answer.
            auto wait = QCoro::sleepFor(std::chrono::milliseconds(delayMs));
            co_await std::move(wait);
        }
        // Read after the wait: a company the test sets during the delay is the one that is
        // returned.
        const auto value = company;
        co_return value;
    }
    qint64 contestBuyingPower() const override { return contestPower; }
    bool contestRegistered() const override { return registered; }
    bool contestRunning() const override { return running; }
    bool portfolioWalletHoldsStock() const override
    {
        // A set value wins over the list, even when it is false. With nothing set, one own holding
        // gives true and an empty list gives false.
        return walletHoldsStock.value_or(!ownHoldingList.isEmpty());
    }
    rx::Stream<market::LivePrices> livePrices() const override { return prices.stream(); }
    rx::Stream<QString> cashMoved() const override { return cashMoves.stream(); }

    OrderUnit storedUnit = OrderUnit::Dollars;
    std::optional<TradingBalance> own;
    std::optional<TradingBalance> contest;
    std::optional<TradingCompanyFacts> company;
    /// How long the company detail takes to come; at once when 0.
    int companyDelayMs = 0;
    QStringList companiesAsked;
    QList<TradingHolding> ownHoldingList;
    QList<TradingHolding> contestHoldingList;
    qint64 contestPower = 0;
    bool registered = false;
    bool running = false;
    /// The portfolio's own wallet; holds what the own account holds unless set.
    std::optional<bool> walletHoldsStock;
    rx::Subject<market::LivePrices> prices;
    rx::Subject<QString> cashMoves;
};

class FakeTradingNavigator final : public TradingNavigator
{
public:
    void toOrderUnit(BuySellOptionSelected onSelected, OrderBuySell side,
                     std::optional<QString>) override
    {
        // Kept for the test to call with a BuySellOptionDto, as a tap in the picker would; the
        // next opening replaces it.
        picked = std::move(onSelected);
        pickerSide = side;
    }
    void toConfirm(buysell::BuySellConfirmArguments arguments,
                   std::function<void()> closed) override
    {
        confirmed = std::move(arguments);
        ++confirmsOpened;
        // Not called here: the page counts as open until the test runs it.
        confirmClosed = std::move(closed);
    }
    void showEscrowInfo() override { ++escrowShown; }
    void showCWWarning(bool isSell) override { cwWarningForSell = isSell; }
    void showMarketPriceInfo() override { ++marketPriceShown; }
    void toDeposit() override { ++depositOpened; }
    void toDepositPreOrder(qint64 amount) override { preOrderAmount = amount; }
    void toMoxTransfer() override { ++transferOpened; }
    void showLoading() override { ++loadingShown; }
    void hideLoading() override { ++loadingHidden; }

    BuySellOptionSelected picked;
    std::optional<OrderBuySell> pickerSide;
    int escrowShown = 0;
    // Empty until the warning is asked for, so a buy's false differs from no call.
    std::optional<bool> cwWarningForSell;
    int marketPriceShown = 0;
    int depositOpened = 0;
    std::optional<qint64> preOrderAmount;
    int transferOpened = 0;
    int loadingShown = 0;
    int loadingHidden = 0;
    std::optional<buysell::BuySellConfirmArguments> confirmed;
    int confirmsOpened = 0;
    std::function<void()> confirmClosed;
};

} // namespace tovra::trading::fakes
