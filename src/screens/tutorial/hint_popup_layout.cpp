/*
 * Places the hint card beside the hole and limits its size to what the overlay can hold.
 */
#include "screens/tutorial/hint_popup_layout.h"

#include <algorithm>
#include <cmath>

namespace tovra::screens {

QSizeF HintPopupLayout::maxCardSize(const QSizeF &overlay)
{
    return QSizeF(std::max(0.0, overlay.width() - 2 * kMargin),
                  std::max(0.0, overlay.height() - 2 * kMargin));
}

QPointF HintPopupLayout::position(const QSizeF &overlay, const QSizeF &card) const
{
    const double x = std::abs(overlay.width() / 2 - card.width() / 2);
    double y = center.y() + holeHeight / 2 + kGap;
    // Room is measured from the card's top edge: with overlay height 800, centre 600 and hole
    // height 80, y is 656, only 120 is left, and the card moves above.
    if (overlay.height() - (y + kMargin) < kMinRoomBelow)
        y = center.y() - holeHeight / 2 - card.height() - kGap;
    return QPointF(x, y);
}

} // namespace tovra::screens
