/*
 * Maps the plan page's colour roles to palette entries and builds its labels, so that cards and
 * table share one look.
 */
#include "features/premium/ui/premium_style.h"

#include "widgets/theme/palette.h"

#include <QLabel>

namespace tovra::premium {

QColor premiumVipBlue()
{
    return QColor(palette::kVipBlue);
}

QColor premiumSelectedBorder()
{
    return QColor(palette::kPrimary);
}

QColor premiumBasicStrip()
{
    // Read with fromRgba to keep the alpha, which the QColor constructor for a QRgb ignores.
    return QColor::fromRgba(palette::kVipBasicStrip);
}

QColor premiumBasicText()
{
    return QColor(palette::kDisabled);
}

QColor premiumBorder()
{
    return QColor(palette::kDivider);
}

QLabel *premiumLabel(const QString &text, const TextStyle &style, QWidget *parent,
                     Qt::Alignment alignment, bool oneLine)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(!oneLine);
    label->setAlignment(alignment);
    label->setStyleSheet(style.styleSheet());
    return label;
}

} // namespace tovra::premium
