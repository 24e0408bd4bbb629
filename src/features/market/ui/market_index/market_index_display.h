#pragma once

#include "features/market/domain/model/market_index.h"

#include <QColor>
#include <QString>

namespace tovra::market {

/// What the index strip shows of one index; the change is measured against the start value.
/// An index without a start value (0) has no reference to move from: it shows a change of 0,
/// in the flat colours, rather than dividing by zero.
struct PriceChangePercent
{
    explicit PriceChangePercent(const MarketIndex &index);

    [[nodiscard]] QString valueString() const;
    /// "+" in front of a rise.
    [[nodiscard]] QString textValueChange() const;
    /// Without the "%", which the strip appends; "+" in front of a rise.
    [[nodiscard]] QString textValueChangePercent() const;
    [[nodiscard]] QColor colorChange() const;
    [[nodiscard]] QColor bgColorChange() const;

private:
    [[nodiscard]] double change() const;

    MarketIndex m_index;
};

} // namespace tovra::market
