/*
 * Stacks a picture over a wrapped, translated text to stand in for an empty list; it has no state
 * and is complete once constructed.
 */
#include "features/saving_product/ui/widget/sv_product_card_empty.h"

#include "core/i18n.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "features/saving_product/ui/widget/sv_picture.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::saving_product {

SvProductCardEmpty::SvProductCardEmpty(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The gap between picture and text; with zero margins, the space around them is left to the
    // enclosing layout.
    column->setSpacing(16);
    column->addWidget(new SvPicture(QStringLiteral("empty.svg"), QSize(96, 96), this), 0,
                      Qt::AlignHCenter);
    QLabel *text = svLabel(i18n(QStringLiteral("sv_empty")), 16, 400,
                           QColor::fromRgba(palette::kTextHint), this);
    // Centres the text inside its label, including each line of a wrapped translation.
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
}

} // namespace tovra::saving_product
