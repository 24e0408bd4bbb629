#pragma once

#include "features/portfolio/domain/portfolio_pending_order.h"

#include <QCoroTask>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

namespace tovra::portfolio {

/// What the portfolio asks of order entry's orders list; installed by the application's wiring
/// (order entry is another feature).
struct PortfolioOrderHooks
{
    /// The first page of pending limit orders; throws on failure.
    std::function<QCoro::Task<QList<PortfolioPendingOrder>>()> pendingLoOrders;
    /// Throws on failure.
    std::function<QCoro::Task<>(QString orderId)> cancelOrder;
    /// A "did_update_order_detail" payload that is a limit order.
    std::function<bool(const QVariant &payload)> isLimitOrder;
    /// The id of a payload that is a limit order no longer pending.
    std::function<std::optional<QString>(const QVariant &payload)> settledLimitOrderId;
};

void setPortfolioOrderHooks(PortfolioOrderHooks hooks);
[[nodiscard]] const PortfolioOrderHooks &portfolioOrderHooks();

} // namespace tovra::portfolio
