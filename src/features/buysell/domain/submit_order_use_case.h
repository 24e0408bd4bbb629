#pragma once

#include "core/registry/per_request.h"
#include "features/buysell/domain/buy_sell_repository.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tovra::market {
struct Wallet;
}

namespace tovra::buysell {

struct StockOrder;

/// Sends a confirmed order with the own account's balances.
class SubmitOrderUseCase
{
public:
    /// The portfolio's current own wallet, none before its first load.
    using CurrentWallet = std::function<std::optional<market::Wallet>()>;

    SubmitOrderUseCase(BuySellRepository &repository, CurrentWallet currentWallet);

    /// A null order throws std::invalid_argument "order null exception" and sends nothing.
    /// With a wallet loaded, "cash_balance" is its amount plus pending amount and
    /// "stock_balance" its holdings' value truncated; without one, or when the order carries
    /// balances already (a resend), both stay as they are. `requestId` travels with the body as
    /// the confirmation made it.
    [[nodiscard]] QCoro::Task<OrderSubmission> call(std::optional<StockOrder> order,
                                                    QString requestId);

private:
    BuySellRepository &m_repository;
    CurrentWallet m_currentWallet;
};

PerRequest registryKind(const SubmitOrderUseCase *);

} // namespace tovra::buysell
