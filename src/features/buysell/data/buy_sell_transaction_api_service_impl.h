#pragma once

#include "features/buysell/domain/buy_sell_transaction_api_service.h"

namespace tovra {
class ApiManagerV2;
}

namespace tovra::buysell {

/// GET "stock-orders" (paged, filtered), GET "stock-orders/{id}", PUT
/// "stock-orders/cancellation", each with the user's access token.
class BuySellTransactionApiServiceImpl final : public BuySellTransactionApiService
{
public:
    BuySellTransactionApiServiceImpl(ApiManagerV2 &api, QString baseUrl);

    [[nodiscard]] QCoro::Task<UserOrdersResponse>
    getUserOrders(std::optional<OrderStatus> status, int page, UserOrdersFilter filter) override;
    [[nodiscard]] QCoro::Task<Order> getOrderDetail(QString id) override;
    [[nodiscard]] QCoro::Task<> cancelUserOrders(QString id, QString requestId) override;

private:
    ApiManagerV2 &m_api;
    QString m_baseUrl;
};

} // namespace tovra::buysell
