/*
 * Maps an order's side, type and status to a text, a colour or an icon kind. The functions are
 * static and share no state. The status functions sort the same values into waiting, error and
 * executed, so a new status needs a place in all three switches.
 */
#include "features/buysell/domain/order_labels.h"

#include "core/i18n.h"

namespace tovra::buysell {

QString SupportOrderBuySell::text(OrderBuySell side)
{
    // Two-way choice: a side other than Buy reads as Sell, and textColor below splits the same
    // way.
    return side == OrderBuySell::Buy ? i18n(QStringLiteral("Buy")) : i18n(QStringLiteral("Sell"));
}

QColor SupportOrderBuySell::textColor(OrderBuySell side)
{
    return QColor::fromRgba(side == OrderBuySell::Buy ? kBuyColor : kSellColor);
}

QString SupportOrderType::text(OrderType type)
{
    // A limit order reads so in every language.
    if (type == OrderType::LO)
        return QStringLiteral("Giới hạn");
    // Reached by each type that is not LO, so a new order type would read as a market order until
    // it gets its own branch.
    return i18n(QStringLiteral("market place"));
}

QString SupportOrderStatus::text(OrderStatus status)
{
    switch (status) {
    case OrderStatus::Created:
        return i18n(QStringLiteral("order_status_created"));
    case OrderStatus::Pending:
        return i18n(QStringLiteral("order_status_pending"));
    case OrderStatus::Processing:
        return i18n(QStringLiteral("order_status_processing"));
    case OrderStatus::PendingCancel:
        return i18n(QStringLiteral("order_status_pending_cancel"));
    case OrderStatus::Error:
        return i18n(QStringLiteral("order_status_error"));
    // Only the text tells a partial fill from a full one; colour and icon treat both alike.
    case OrderStatus::PF:
        return i18n(QStringLiteral("order_status_partial_filled"));
    case OrderStatus::Filled:
    case OrderStatus::Advanced:
        return i18n(QStringLiteral("order_status_filled_0"));
    }
    // Without a default label the compiler can warn about an unhandled enumerator; a value outside
    // the cases, such as a cast number, ends here.
    return {};
}

QColor SupportOrderStatus::textColor(OrderStatus status, const QColor &unselected)
{
    switch (status) {
    case OrderStatus::Created:
    case OrderStatus::Pending:
    case OrderStatus::Processing:
    case OrderStatus::PendingCancel:
        return QColor::fromRgba(kWaitingColor);
    case OrderStatus::Error:
        return unselected;
    case OrderStatus::PF:
    case OrderStatus::Filled:
    case OrderStatus::Advanced:
        return QColor::fromRgba(kBuyColor);
    }
    // A default QColor is invalid, which isValid() tells apart from black.
    return {};
}

OrderStatusIcon SupportOrderStatus::iconDecoration(OrderStatus status)
{
    switch (status) {
    case OrderStatus::Created:
    case OrderStatus::Pending:
    case OrderStatus::Processing:
    case OrderStatus::PendingCancel:
        return OrderStatusIcon::clock;
    case OrderStatus::Error:
        return OrderStatusIcon::error;
    case OrderStatus::PF:
    case OrderStatus::Filled:
    case OrderStatus::Advanced:
        return OrderStatusIcon::checkCircle;
    }
    return OrderStatusIcon::none;
}

} // namespace tovra::buysell
