/*
 * Works out how large a menu may be and where it goes, from an anchor, a screen padding and a gap.
 * When the menu is sized within getConstraintsForChild, the shifts in getPositionForChild do not
 * push it past the left or top padding.
 */
#include "widgets/controls/menu_layout_delegate.h"

#include <algorithm>

namespace tovra {

MenuLayoutDelegate::MenuLayoutDelegate(RelativeRect anchor, QMarginsF padding, double gap)
    : m_anchor(anchor), m_padding(padding), m_gap(gap)
{}

QSizeF MenuLayoutDelegate::getConstraintsForChild(const QSizeF &screen) const
{
    return {std::max(0.0, screen.width() - m_padding.left() - m_padding.right()),
            std::max(0.0, screen.height() - m_padding.top() - m_padding.bottom())};
}

QPointF MenuLayoutDelegate::getPositionForChild(const QSizeF &screen, const QSizeF &menu) const
{
    double x = m_anchor.left;
    // Negative when the menu crosses the right padding: screen 400, padding 8, x 300 and menu 150
    // give -58, so x becomes 242.
    const double overRight = screen.width() - m_padding.right() - (x + menu.width());
    if (overRight < 0)
        x += overRight;
    // The anchor's bottom is measured up from the screen's bottom: height 800, bottom 300 and gap
    // 4 put the menu at 504.
    double y = screen.height() - m_anchor.bottom + m_gap;
    const double overBottom = screen.height() - m_padding.bottom() - (y + menu.height());
    if (overBottom < 0)
        y += overBottom;
    return {x, y};
}

bool MenuLayoutDelegate::shouldRelayout(const MenuLayoutDelegate &previous) const
{
    return !(m_anchor == previous.m_anchor) || m_padding != previous.m_padding;
}

} // namespace tovra
