#pragma once

#include "features/portfolio/domain/portfolio_types.h"

#include <QColor>
#include <QString>

namespace tovra::market {
struct HoldingStock;
}

namespace tovra::portfolio {

/// What one holding row shows; money figures read the hidden text while hidden.
struct HoldingRowTexts
{
    QString avgCost;
    QString marketPrice;
    QString badge;
    QColor badgeColor;
    /// +1 up, −1 down, 0 no arrow.
    int arrow = 0;
    QString totalCost;
    QString currentValue;
    QString profitLoss;
    QString quantity;
    QString available;
    QString pending;
    /// Empty unless a covered warrant.
    QString cwStatus;
    QColor cwStatusColor;

    bool operator==(const HoldingRowTexts &) const = default;
};

[[nodiscard]] HoldingRowTexts holdingRowTexts(const market::HoldingStock &holding, bool hidden,
                                              GainLossType mode);

} // namespace tovra::portfolio
