/*
 * Fills through the palette's Window role, which Qt paints ahead of the widget's own painting once
 * auto-fill is on.
 */
#include "widgets/theme/fill_background.h"

#include <QPalette>
#include <QWidget>

namespace tovra {

void fillBackground(QWidget &widget, const QColor &color)
{
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    widget.setPalette(palette);
}

} // namespace tovra
