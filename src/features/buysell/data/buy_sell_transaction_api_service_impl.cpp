/*
 * Turns order book calls into requests for ApiManagerV2 and parses the JSON that comes back into
 * orders. Paths are appended directly to the base URL, so that must end with a slash: "v1/" gives
 * "v1/stock-orders". The service keeps no state between calls; the request id of a cancellation
 * comes from the caller.
 */
#include "features/buysell/data/buy_sell_transaction_api_service_impl.h"

#include "features/buysell/data/model/order_record.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

namespace tovra::buysell {

BuySellTransactionApiServiceImpl::BuySellTransactionApiServiceImpl(ApiManagerV2 &api,
                                                                   QString baseUrl)
    : m_api(api), m_baseUrl(std::move(baseUrl))
{}

QCoro::Task<UserOrdersResponse>
BuySellTransactionApiServiceImpl::getUserOrders(std::optional<OrderStatus> status, int page,
                                                UserOrdersFilter filter)
{
    // The backend reads the pairs in this order; the order-types text goes under "stock-types".
    APIInput::Parameters parameters{{QStringLiteral("page"), page}, {QStringLiteral("limit"), 10}};
    // An unset filter adds no pair at all. Page 2 with only the status Filled gives page 2, limit
    // 10, status "Filled".
    if (filter.orderType)
        parameters.append({QStringLiteral("order-type"), enumText(*filter.orderType)});
    if (status)
        parameters.append({QStringLiteral("status"), enumText(*status)});
    if (filter.stockType)
        parameters.append({QStringLiteral("stock-type"), enumText(*filter.stockType)});
    if (filter.orderTypes)
        parameters.append({QStringLiteral("stock-types"), *filter.orderTypes});
    APIInput::Options options;
    options.parameters = std::move(parameters);
    APIInput input(m_baseUrl + QStringLiteral("stock-orders"), HTTPMethodAPI::get,
                   std::move(options));
    auto &api = m_api;
    const auto data = co_await api.request(std::move(input));
    co_return UserOrdersResponse::fromJson(data);
}

QCoro::Task<Order> BuySellTransactionApiServiceImpl::getOrderDetail(QString id)
{
    APIInput input(m_baseUrl + QStringLiteral("stock-orders/") + id, HTTPMethodAPI::get);
    auto &api = m_api;
    const auto data = co_await api.request(std::move(input));
    co_return Order::fromMap(data);
}

QCoro::Task<> BuySellTransactionApiServiceImpl::cancelUserOrders(QString id, QString requestId)
{
    APIInput::Options options;
    options.body = nlohmann::ordered_json{{"id", id.toStdString()}};
    // Marks the request as moving money and sends it under the caller's id, which the repository
    // repeats after a lost answer, so no new id may be made here.
    options.movesMoney = true;
    options.requestId = std::move(requestId);
    APIInput input(m_baseUrl + QStringLiteral("stock-orders/cancellation"), HTTPMethodAPI::put,
                   std::move(options));
    auto &api = m_api;
    // The answer's content is dropped: returning normally means the cancellation was accepted, and
    // a failure reaches the repository as an exception.
    co_await api.request(std::move(input));
}

} // namespace tovra::buysell
