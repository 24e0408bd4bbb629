#pragma once

#include "features/buysell/domain/buy_sell_repository.h"

#include <QHash>

namespace tovra::buysell {

class BuySellApiService;
class BuySellTransactionApiService;

/// Submission over the older client; the order book forwarded unchanged to its service. The
/// ID token is fetched for every submission, so nothing here belongs to one user.
class BuySellRepositoryImpl final : public BuySellRepository
{
public:
    BuySellRepositoryImpl(BuySellApiService &api, BuySellTransactionApiService &transactions);

    [[nodiscard]] QCoro::Task<OrderSubmission> submitOrder(StockOrder order,
                                                           QString requestId) override;
    [[nodiscard]] QCoro::Task<UserOrdersResponse>
    getUserOrders(std::optional<OrderStatus> status, int page, UserOrdersFilter filter) override;
    [[nodiscard]] QCoro::Task<Order> getOrderDetail(QString id) override;
    [[nodiscard]] QCoro::Task<> cancelUserOrders(QString id) override;

private:
    BuySellApiService &m_api;
    BuySellTransactionApiService &m_transactions;
    /// The request id of each order's cancellation that has had no definite answer yet.
    QHash<QString, QString> m_openCancellations;
};

} // namespace tovra::buysell
