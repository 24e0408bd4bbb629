#pragma once

#include "features/buysell/data/model/stock_order.h"

#include <QString>

#include <optional>

namespace tovra::market {
struct Stock;
}

namespace tovra::buysell {

/// The market price a confirmation shows and the order recomputed for it. A market order
/// follows level 1 of the latest quote (the bid for a sale, the offer for a purchase) once one
/// came; a limit order keeps its price; "FO" shows 0.
struct RepricedOrder
{
    qint64 price = 0;
    StockOrder order;
};
[[nodiscard]] RepricedOrder repriceOrder(StockOrder order, OrderUnit unit,
                                         const std::optional<market::Stock> &latest);

/// The "Tóm tắt giao dịch" text of the order.
[[nodiscard]] QString transactionSummary(const StockOrder &order);

/// A cached e-mail confirmation token is reused while it belongs to `userId` and has not
/// expired; a token that does not read as a signed token counts as not valid.
[[nodiscard]] bool isReusableOtpToken(const QString &token, const QString &userId);

} // namespace tovra::buysell
