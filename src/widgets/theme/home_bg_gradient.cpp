#include "widgets/theme/home_bg_gradient.h"

namespace tovra {

QLinearGradient homeBgGradient(qreal width)
{
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, QColor(0xFF2F8BCB));
    gradient.setColorAt(1, QColor(0xFF224696));
    return gradient;
}

} // namespace tovra
