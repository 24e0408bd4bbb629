#pragma once

#include "features/portfolio/domain/portfolio_pending_order.h"

#include <QWidget>

#include <functional>

namespace tovra::portfolio {

/// The pending limit orders as cards with a cancel button. Also placed by the contest.
class PoftfoliUserOrderLO final : public QWidget
{
    Q_OBJECT

public:
    PoftfoliUserOrderLO(QList<PortfolioPendingOrder> orders,
                        std::function<void(const PortfolioPendingOrder &)> onTap,
                        std::function<void(const PortfolioPendingOrder &)> onCancel,
                        QWidget *parent = nullptr);
};

} // namespace tovra::portfolio
