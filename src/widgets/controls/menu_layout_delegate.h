#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

namespace tovra {

/// The anchor's edges as distances from the screen's left, top, right and bottom edges.
struct RelativeRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const RelativeRect &) const = default;
};

/// Places a drop-down menu just below its anchor, moved left or up only as far as needed to stay
/// inside the screen padding; never moved right or down.
class MenuLayoutDelegate
{
public:
    MenuLayoutDelegate(RelativeRect anchor, QMarginsF padding, double gap);

    /// The largest menu: the screen less the padding on each side.
    [[nodiscard]] QSizeF getConstraintsForChild(const QSizeF &screen) const;
    [[nodiscard]] QPointF getPositionForChild(const QSizeF &screen, const QSizeF &menu) const;
    [[nodiscard]] bool shouldRelayout(const MenuLayoutDelegate &previous) const;

private:
    RelativeRect m_anchor;
    QMarginsF m_padding;
    double m_gap;
};

} // namespace tovra
