/*
 * Turns text styles into configured labels and supplies the pages' side padding. `totpLabel`
 * leaves font and colour to `applyTotpStyle`, which can also restyle a label that already exists.
 */
#include "features/totp/ui/widget/totp_style.h"

#include "shared/layout/size_config.h"

#include <QLabel>

namespace tovra::totp {

TextStyle totpTextStyle(int size, int weight, const QColor &color)
{
    // The third value stays 8 above the size: 16 gives 24.
    return TextStyle{size, weight, size + 8, color};
}

void applyTotpStyle(QLabel &label, const TextStyle &style)
{
    label.setFont(style.font());
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, style.color);
    label.setPalette(palette);
}

QLabel *totpLabel(const QString &text, const TextStyle &style, Qt::Alignment alignment,
                  const QString &objectName)
{
    // The label has no parent yet; it belongs to the caller until a layout or parent takes it.
    auto *label = new QLabel(text);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    applyTotpStyle(*label, style);
    return label;
}

int totpPadding()
{
    return int(SizeConfig::horizontalPadding());
}

} // namespace tovra::totp
