/*
 * Spans x = 0 to `width` in the painter's coordinates, so a resized page needs a new gradient.
 */
#include "widgets/theme/home_bg_gradient.h"
#include "widgets/theme/palette.h"

namespace tovra {

QLinearGradient homeBgGradient(qreal width)
{
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, QColor(palette::kPrimary));
    gradient.setColorAt(1, QColor(palette::kBrandDeep));
    return gradient;
}

} // namespace tovra
