#pragma once

#include <QString>

class QWidget;

namespace tovra {

/// Sets `styleSheet` on `widget` unless it already has it: setting a style sheet again
/// re-polishes the widget and lays it out anew even when the text is the same, which on a
/// price tick would restyle every label for nothing.
void applyStyleSheet(QWidget &widget, const QString &styleSheet);

} // namespace tovra
