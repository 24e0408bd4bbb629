/*
 * Wraps one child in a painted card. The margin is kept inside the widget, around the white box,
 * and the layout and the painting both have to allow for it.
 */
#include "features/saving_product/ui/widget/sv_card_shadow.h"

#include "widgets/controls/shadow_default_card.h"
#include "widgets/theme/palette.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tovra::saving_product {

SvCardShadow::SvCardShadow(Args args, QWidget *parent) : QWidget(parent), m_args(args)
{
    // Margins of 4 above and 12 below give a height of 84, which leaves the box its 68.
    setFixedHeight(kHeight + m_args.margin.top() + m_args.margin.bottom());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    // The child sits inside both the margin and the padding, while the box is inset by the margin
    // alone.
    column->setContentsMargins(m_args.margin + m_args.padding);
    if (m_args.child)
        column->addWidget(m_args.child);
}

void SvCardShadow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(m_args.margin.toMarginsF());
    QColor brown = QColor::fromRgba(palette::kSavingBrown);
    brown.setAlphaF(0.08);
    // The shadow goes first so that the white box covers its inner part; what spreads outside
    // needs room in the margin, as painting is clipped to the widget.
    paintBoxShadows(painter, box, m_args.cornerRadius, {{brown, QPointF(0, 2), 12, 2}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(palette::kWhite));
    painter.drawRoundedRect(box, m_args.cornerRadius, m_args.cornerRadius);
}

} // namespace tovra::saving_product
