/*
 * Gives the savings widgets one source for their gradient and their text labels.
 */
#include "features/saving_product/ui/widget/sv_controls.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>

namespace tovra::saving_product {

QLinearGradient savingGradient(const QRectF &rect, QColor from, QColor to)
{
    // Both ends share the same y, so the colour changes only from left to right; pass the
    // rectangle being filled, in the same coordinates.
    QLinearGradient gradient(rect.left(), 0, rect.right(), 0);
    // Each end falls back on its own, so one colour may be given without the other.
    gradient.setColorAt(0, from.isValid() ? from : QColor::fromRgba(palette::kSavingSalmon));
    gradient.setColorAt(1, to.isValid() ? to : QColor::fromRgba(palette::kSavingOrange));
    return gradient;
}

QLabel *svLabel(const QString &text, int size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // The third value follows the size: 14 gives 20 and 16 gives 22.
    label->setStyleSheet(TextStyle{size, weight, size + 6, color}.styleSheet());
    return label;
}

} // namespace tovra::saving_product
