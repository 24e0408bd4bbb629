#pragma once

#include "features/buysell/data/model/order_enums.h"
#include "features/buysell/data/model/stock_order.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra::buysell {

struct Order;
struct UserOrdersResponse;

/// The optional filters of the order list, beside its status and page.
struct UserOrdersFilter
{
    std::optional<OrderType> orderType;
    /// Sent under "stock-types" exactly as given (a comma-separated list).
    std::optional<QString> orderTypes;
    std::optional<StockOrderType> stockType;
};

/// The backend's answer to one submitted order.
struct OrderSubmission
{
    BaseResponse<QString> response;
    /// The order as it went out, balances included: a resend sends exactly this body.
    StockOrder sent;
    /// The request went out and no whole answer came back: the order may have been placed, and
    /// only a resend of the same body with the same request id is safe.
    bool mayHaveGoneThrough = false;
};

/// The one way to the backend's order endpoints. Submission reports through `BaseResponse` and
/// never throws for an HTTP failure; the order-book operations throw the backend client's
/// exceptions unchanged.
class BuySellRepository
{
public:
    virtual ~BuySellRepository() = default;

    /// `DataSuccess` with the answer's body text on 200 with a body; otherwise `DataFailed` with
    /// the failed body and status (-1 without an answer). `requestId` is the confirmation's, the
    /// same for every resend of the same signed body.
    [[nodiscard]] virtual QCoro::Task<OrderSubmission> submitOrder(StockOrder order,
                                                                   QString requestId) = 0;
    /// `page` counts from 1; ten orders a page.
    [[nodiscard]] virtual QCoro::Task<UserOrdersResponse>
    getUserOrders(std::optional<OrderStatus> status, int page, UserOrdersFilter filter = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<Order> getOrderDetail(QString id) = 0;
    /// Completes when the backend has accepted the cancellation. A cancellation of the same
    /// order after one whose answer was lost goes with that one's request id.
    [[nodiscard]] virtual QCoro::Task<> cancelUserOrders(QString id) = 0;
};

} // namespace tovra::buysell
