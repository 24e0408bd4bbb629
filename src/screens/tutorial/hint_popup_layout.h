#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace tovra::screens {

/// Where the hint card goes: centred across, below the hole, or above it when less than 200
/// would be left under the card.
struct HintPopupLayout
{
    static constexpr double kMargin = 24;
    static constexpr double kGap = 16;
    static constexpr double kMinRoomBelow = 200;

    QPointF center;
    double holeHeight = 0;

    /// The largest card the overlay allows: its size less the margin on every side.
    [[nodiscard]] static QSizeF maxCardSize(const QSizeF &overlay);
    [[nodiscard]] QPointF position(const QSizeF &overlay, const QSizeF &card) const;
};

} // namespace tovra::screens
