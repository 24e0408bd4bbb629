#pragma once

#include "features/buysell/data/model/order_enums.h"
#include "widgets/theme/palette.h"

#include <QColor>
#include <QString>

#include <optional>

namespace tovra::buysell {

// Display labels of the order model, shared by every list and detail that shows an order.
// A value without a label gives an empty text, no colour and no icon.

inline constexpr QRgb kBuyColor = palette::kUp;
inline constexpr QRgb kSellColor = palette::kLoss;
inline constexpr QRgb kWaitingColor = palette::kReference;

enum class OrderStatusIcon : quint8 { none, clock, error, checkCircle };

struct SupportOrderBuySell
{
    [[nodiscard]] static QString text(OrderBuySell side);
    [[nodiscard]] static QColor textColor(OrderBuySell side);
};

struct SupportOrderType
{
    [[nodiscard]] static QString text(OrderType type);
};

struct SupportOrderStatus
{
    [[nodiscard]] static QString text(OrderStatus status);
    /// `unselected` is the theme's colour for unselected controls, used for errors.
    [[nodiscard]] static QColor textColor(OrderStatus status, const QColor &unselected);
    [[nodiscard]] static OrderStatusIcon iconDecoration(OrderStatus status);
};

} // namespace tovra::buysell
