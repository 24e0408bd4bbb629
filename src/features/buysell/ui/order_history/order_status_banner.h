#pragma once

#include "features/buysell/data/model/order_enums.h"

#include <QWidget>

class QLabel;

namespace tovra::buysell {

/// The status icon and text, centred, both in the status colour.
class OrderStatusBanner final : public QWidget
{
    Q_OBJECT

public:
    explicit OrderStatusBanner(OrderStatus status, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;

private:
    QLabel *m_text = nullptr;
};

} // namespace tovra::buysell
