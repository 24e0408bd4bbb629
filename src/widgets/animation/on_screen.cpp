#include "widgets/animation/on_screen.h"

#include <QWidget>

namespace tovra {

bool isOnScreen(const QWidget &widget)
{
    return widget.isVisible() && !widget.window()->isMinimized() &&
           !widget.visibleRegion().isEmpty();
}

} // namespace tovra
