#include "widgets/animation/on_screen.h"

#include <QWidget>

namespace tovra {

bool isOnScreen(const QWidget &widget)
{
    if (!widget.isVisible() || widget.window()->isMinimized())
        return false;
    // Its rectangle clipped by each parent's, in window coordinates. (Not `visibleRegion()`:
    // that also takes away opaque children, and a control filled by one would never count.)
    const QWidget *window = widget.window();
    QRect area(widget.mapTo(window, QPoint(0, 0)), widget.size());
    for (const QWidget *parent = widget.parentWidget(); parent && !area.isEmpty();
         parent = parent->parentWidget())
        area &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return !area.isEmpty();
}

} // namespace tovra
