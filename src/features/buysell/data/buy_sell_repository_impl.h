#pragma once

#include "features/buysell/domain/buy_sell_repository.h"

namespace tovra::buysell {

class BuySellApiService;
class BuySellTransactionApiService;

/// Submission over the older client; the order book forwarded unchanged to its service. The
/// ID token is fetched for every submission, so nothing here belongs to one user.
class BuySellRepositoryImpl final : public BuySellRepository
{
public:
    BuySellRepositoryImpl(BuySellApiService &api, BuySellTransactionApiService &transactions);

    [[nodiscard]] QCoro::Task<BaseResponse<QString>> submitOrder(StockOrder order) override;
    [[nodiscard]] QCoro::Task<UserOrdersResponse>
    getUserOrders(std::optional<OrderStatus> status, int page, UserOrdersFilter filter) override;
    [[nodiscard]] QCoro::Task<Order> getOrderDetail(QString id) override;
    [[nodiscard]] QCoro::Task<> cancelUserOrders(QString id) override;

private:
    BuySellApiService &m_api;
    BuySellTransactionApiService &m_transactions;
};

} // namespace tovra::buysell
