/*
 * Fills the widget with the savings gradient, computed from the current rectangle on each paint,
 * so it follows any resize.
 */
#include "features/saving_product/ui/widget/saving_product_gradient.h"

#include "features/saving_product/ui/widget/sv_controls.h"

#include <QPainter>

namespace tovra::saving_product {

void SavingProductGradient::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), savingGradient(QRectF(rect()), {}, {}));
}

} // namespace tovra::saving_product
