#pragma once

#include "features/buysell/data/model/order_record.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::buysell {

/// One of the user's orders in another feature's list.
class OrderSimpleCard final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        Order order;
        /// The trading contest's lists title the side "MOX/" and the order's kind.
        bool isMox = false;
        std::function<void()> onTap;
        /// A chosen card's frame; none draws no frame.
        std::optional<QColor> borderColor;
    };

    explicit OrderSimpleCard(Args args, QWidget *parent = nullptr);

    [[nodiscard]] const Order &order() const { return m_order; }

private:
    Order m_order;
};

} // namespace tovra::buysell
