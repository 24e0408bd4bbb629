#pragma once

#include "features/buysell/domain/buy_sell_repository.h"

namespace tovra::buysell {

/// The order book's backend client (list, detail, cancellation) over the backend client; its
/// calls throw the backend client's typed exceptions.
class BuySellTransactionApiService
{
public:
    virtual ~BuySellTransactionApiService() = default;

    [[nodiscard]] virtual QCoro::Task<UserOrdersResponse>
    getUserOrders(std::optional<OrderStatus> status, int page, UserOrdersFilter filter) = 0;
    [[nodiscard]] virtual QCoro::Task<Order> getOrderDetail(QString id) = 0;
    /// Moves money (the order's hold is released): sent with `requestId` as its idempotency key.
    [[nodiscard]] virtual QCoro::Task<> cancelUserOrders(QString id, QString requestId) = 0;
};

} // namespace tovra::buysell
