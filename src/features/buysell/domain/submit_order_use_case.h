#pragma once

#include "core/registry/per_request.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tovra::market {
struct Wallet;
}

namespace tovra::buysell {

class BuySellRepository;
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
    /// "stock_balance" its holdings' value truncated; without one both stay as they are.
    [[nodiscard]] QCoro::Task<BaseResponse<QString>> call(std::optional<StockOrder> order);

private:
    BuySellRepository &m_repository;
    CurrentWallet m_currentWallet;
};

PerRequest registryKind(const SubmitOrderUseCase *);

} // namespace tovra::buysell
