#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace tovra::promotion {

/// The red of a refused code's snack bar.
[[nodiscard]] QColor promotionErrorColor();
/// The green of a prize.
[[nodiscard]] QColor promotionPrizeColor();
/// Muted second lines of the award cards.
[[nodiscard]] QColor promotionMutedColor();
/// The thin border of the award cards.
[[nodiscard]] QColor promotionBorderColor();
/// An asset path under the assets folder, e.g. "promotions/award_empty.png".
[[nodiscard]] QString promotionAsset(const QString &relativePath);
[[nodiscard]] QString promotionErrorIcon();
/// A word-wrapped label of the feature's texts.
[[nodiscard]] QLabel *promotionLabel(const QString &text, int pixelSize, int weight,
                                     const QColor &color, QWidget *parent);

} // namespace tovra::promotion
