#pragma once

class QColor;
class QWidget;

namespace tovra {

/// Paints `widget`'s whole area in `color` behind its children (pages, sheets, lists).
void fillBackground(QWidget &widget, const QColor &color);

} // namespace tovra
