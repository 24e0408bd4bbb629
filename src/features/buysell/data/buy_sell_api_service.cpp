/*
 * Writes an order as JSON, posts it through the older client and hands the answer back untouched;
 * judging the status is left to the repository.
 */
#include "features/buysell/data/buy_sell_api_service.h"

#include "features/buysell/data/model/stock_order.h"
#include "platform/legacy/legacy_http_client.h"

#include <nlohmann/json.hpp>

namespace tovra::buysell {

// Keeps only a reference, so the client must outlive this service; the registry holds both as
// singletons.
BuySellLegacyApiService::BuySellLegacyApiService(LegacyHttpClient &client) : m_client(client) {}

QCoro::Task<std::optional<LegacyAnswer>>
BuySellLegacyApiService::submitOrder(std::optional<QString> token, StockOrder order,
                                     QString requestId)
{
    std::optional<nlohmann::ordered_json> body = order.toJson();
    const QString path = QStringLiteral("/stock-orders");
    std::optional<QString> id = std::move(requestId);
    auto exchange =
        m_client.exchange("POST", path, std::move(body), std::move(token), std::move(id));
    auto answer = co_await std::move(exchange);
    co_return answer;
}

} // namespace tovra::buysell
