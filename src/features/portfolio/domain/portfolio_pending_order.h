#pragma once

#include <QDateTime>
#include <QString>

namespace tovra::portfolio {

/// What the portfolio shows of one pending limit order of the orders list.
struct PortfolioPendingOrder
{
    QString id;
    QString stockSymbol;
    bool coveredWarrant = false;
    bool buy = true;
    /// The order status's own text ("Chờ khớp", …).
    QString statusText;
    double quantity = 0;
    qint64 price = 0;
    QDateTime createdAt;

    bool operator==(const PortfolioPendingOrder &) const = default;
};

/// The order card's second line: "dd/MM/yyyy | Lệnh giới hạn | " and the status.
[[nodiscard]] QString pendingOrderSubtitle(const PortfolioPendingOrder &order);
/// Quantity as a plain decimal: a whole number keeps ".0".
[[nodiscard]] QString pendingOrderQuantityText(double quantity);

/// Which investing page lists the order: warrants; funds (a normal order of a symbol longer
/// than 5 characters); stocks.
enum class AssetsType : quint8 { stock, cw, etf };
[[nodiscard]] AssetsType pendingOrderPage(const PortfolioPendingOrder &order);

} // namespace tovra::portfolio
