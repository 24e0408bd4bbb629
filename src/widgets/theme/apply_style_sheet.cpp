/*
 * Compares the current style sheet text first and sets only a different one.
 */
#include "widgets/theme/apply_style_sheet.h"

#include <QWidget>

namespace tovra {

void applyStyleSheet(QWidget &widget, const QString &styleSheet)
{
    if (widget.styleSheet() != styleSheet)
        widget.setStyleSheet(styleSheet);
}

} // namespace tovra
