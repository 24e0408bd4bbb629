#include "widgets/animation/on_screen.h"

#include <QWidget>

namespace tovra {

bool isOnScreen(const QWidget &widget)
{
    return isOnScreen(widget, widget.rect());
}

bool isOnScreen(const QWidget &widget, const QRect &part)
{
    if (!widget.isVisible() || widget.window()->isMinimized())
        return false;
    // The part clipped by the widget's and each parent's rectangle, in window coordinates. (Not
    // `visibleRegion()`: that also takes away opaque children, and a control filled by one would
    // never count.)
    const QWidget *window = widget.window();
    QRect area = (part & widget.rect()).translated(widget.mapTo(window, QPoint(0, 0)));
    for (const QWidget *parent = widget.parentWidget(); parent && !area.isEmpty();
         parent = parent->parentWidget())
        area &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return !area.isEmpty();
}

} // namespace tovra
