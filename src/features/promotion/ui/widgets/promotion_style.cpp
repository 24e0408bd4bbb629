/*
 * Supplies the promotion widgets with colours, asset paths and labels; the colours come from the
 * app's palette, so a change there shows here too.
 */
#include "features/promotion/ui/widgets/promotion_style.h"

#include "core/i18n.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>

namespace tovra::promotion {

QColor promotionErrorColor()
{
    return QColor(palette::kLoss);
}

QColor promotionPrizeColor()
{
    return QColor(palette::kUp);
}

QColor promotionMutedColor()
{
    return QColor(palette::kTextDim);
}

QColor promotionBorderColor()
{
    return QColor(palette::kTrack);
}

// The slash is added here, so the relative path starts without one.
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
    // The third style value stays 6 above the pixel size, so a 16 pixel text gets 22.
    label->setStyleSheet(TextStyle{pixelSize, weight, pixelSize + 6, color}.styleSheet());
    return label;
}

} // namespace tovra::promotion
