/*
 * Submits orders through one service and forwards order book calls to another, adding the rules
 * for what an answer means. A submission turns each kind of answer into an OrderSubmission, while
 * a cancellation reports failure by throwing. Cancellations also share a table of request ids, so
 * that repeating one after a lost answer is recognisable as the same request.
 */
#include "features/buysell/data/buy_sell_repository_impl.h"

#include "core/tracking_service.h"
#include "features/buysell/data/buy_sell_api_service.h"
#include "features/buysell/data/model/order_record.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_transaction_api_service.h"
#include "platform/api/network_exception.h"
#include "platform/api/request_id.h"
#include "shared/auth/auth_service.h"

namespace tovra::buysell {

BuySellRepositoryImpl::BuySellRepositoryImpl(BuySellApiService &api,
                                             BuySellTransactionApiService &transactions)
    : m_api(api), m_transactions(transactions)
{}

QCoro::Task<OrderSubmission> BuySellRepositoryImpl::submitOrder(StockOrder order, QString requestId)
{
    // Taken before the first wait, so nothing after it reads a member of this object.
    auto &api = m_api;
    // No signed-in user throws here, to the caller.
    std::optional<QString> token = co_await AuthService::shared().getAccessToken();
    auto sending = api.submitOrder(std::move(token), order, std::move(requestId));
    const auto answer = co_await std::move(sending);
    if (!answer)
        co_return OrderSubmission{DataFailed<QString>(std::nullopt), order};
    // The client has recorded the cut answer, as it records a failed transport.
    if (answer->unconfirmed)
        co_return OrderSubmission{DataFailed<QString>(std::nullopt), order, true};
    // Checked after `unconfirmed`, so a cut answer is never judged by its status. Only exactly 200
    // with a body is a success: a 201 is recorded and returned as failed.
    if (answer->statusCode == 200 && !answer->body.isEmpty())
        co_return OrderSubmission{DataSuccess<QString>(QString::fromUtf8(answer->body)), order};
    TrackingService::shared().recordError(QStringLiteral("stock-orders: HTTP %1 %2")
                                              .arg(answer->statusCode)
                                              .arg(answer->statusMessage));
    // A 200 with an empty body is recorded as an error, yet returned as a plain response with
    // status 200 and no data, neither success nor failure.
    if (answer->statusCode == 200)
        co_return OrderSubmission{BaseResponse<QString>(std::nullopt, 200), order};
    co_return OrderSubmission{DataFailed<QString>(answer), order};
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
    // The repository lives for the whole run, so its members outlive the request.
    const auto open = m_openCancellations.constFind(id);
    // If the first try sent id r1 and its answer was lost, the second finds r1 and sends it again;
    // after a definite answer the next one starts with a new id. The copy is made before the
    // insert below, which may invalidate the iterator.
    const QString requestId = open != m_openCancellations.constEnd() ? *open : newRequestId();
    // Stored before sending, so a second cancellation of the same order started meanwhile uses the
    // same id.
    m_openCancellations.insert(id, requestId);
    std::exception_ptr failure;
    bool unanswered = false;
    try {
        auto cancelling = m_transactions.cancelUserOrders(id, requestId);
        co_await std::move(cancelling);
    } catch (const NetworkException &error) {
        unanswered = error.mayHaveGoneThrough();
        // Held back until the table is updated, then rethrown unchanged to the caller.
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a lost answer keeps the id: the next try is the same cancellation.
    if (!unanswered)
        m_openCancellations.remove(id);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tovra::buysell
