/*
 * Supplies colours, asset paths and labels for promotion widgets, with the colours fixed here as
 * literals instead of read from the palette.
 */
#include "features/promotion/widgets/promotion_style.h"

#include "core/i18n.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>

namespace tovra::promotion {

QColor promotionErrorColor()
{
    // This QColor constructor ignores the top alpha byte, so the colour is opaque; a translucent
    // one would need QColor::fromRgba.
    return QColor(0xFFDD3947);
}

QColor promotionPrizeColor()
{
    return QColor(0xFF27AE60);
}

QColor promotionMutedColor()
{
    return QColor(0xFF8A94A6);
}

QColor promotionBorderColor()
{
    return QColor(0xFFE4E9F0);
}

QString promotionAsset(const QString &relativePath)
{
    return assetsDir() + QLatin1Char('/') + relativePath;
}

QString promotionErrorIcon()
{
    return promotionAsset(QStringLiteral("promotions/ic_error_outline.svg"));
}

QLabel *promotionLabel(const QString &text, int pixelSize, int weight, const QColor &color,
                       QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // A 14 pixel text gets 20 as its third style value.
    label->setStyleSheet(TextStyle{pixelSize, weight, pixelSize + 6, color}.styleSheet());
    return label;
}

} // namespace tovra::promotion
