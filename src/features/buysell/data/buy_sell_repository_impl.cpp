#include "features/buysell/data/buy_sell_repository_impl.h"

#include "core/tracking_service.h"
#include "features/buysell/data/buy_sell_api_service.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_transaction_api_service.h"
#include "shared/auth/auth_service.h"

namespace tovra::buysell {

BuySellRepositoryImpl::BuySellRepositoryImpl(BuySellApiService &api,
                                             BuySellTransactionApiService &transactions)
    : m_api(api), m_transactions(transactions)
{}

QCoro::Task<BaseResponse<QString>> BuySellRepositoryImpl::submitOrder(StockOrder order)
{
    auto &api = m_api;
    // No signed-in user throws here, to the caller.
    std::optional<QString> token = co_await AuthService::shared().getAccessToken();
    const auto answer = co_await api.submitOrder(std::move(token), std::move(order));
    if (!answer)
        co_return DataFailed<QString>(std::nullopt);
    if (answer->statusCode == 200 && !answer->body.isEmpty())
        co_return DataSuccess<QString>(QString::fromUtf8(answer->body));
    TrackingService::shared().recordError(QStringLiteral("stock-orders: HTTP %1 %2")
                                              .arg(answer->statusCode)
                                              .arg(answer->statusMessage));
    if (answer->statusCode == 200)
        co_return BaseResponse<QString>(std::nullopt, 200);
    co_return DataFailed<QString>(answer);
}

QCoro::Task<UserOrdersResponse>
BuySellRepositoryImpl::getUserOrders(std::optional<OrderStatus> status, int page,
                                     UserOrdersFilter filter)
{
    return m_transactions.getUserOrders(status, page, std::move(filter));
}

QCoro::Task<Order> BuySellRepositoryImpl::getOrderDetail(QString id)
{
    return m_transactions.getOrderDetail(std::move(id));
}

QCoro::Task<> BuySellRepositoryImpl::cancelUserOrders(QString id)
{
    return m_transactions.cancelUserOrders(std::move(id));
}

} // namespace tovra::buysell
