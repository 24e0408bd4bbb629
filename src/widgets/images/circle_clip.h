#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace tovra {

/// Starts painting a round image: clips `painter` to the circle of `diameter` at the top left
/// and fills it with `background`. Returns the circle's box to paint the picture into.
QRectF beginCircleImage(QPainter &painter, double diameter, const QColor &background);

} // namespace tovra
