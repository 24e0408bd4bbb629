#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

class QLabel;
class QLayout;
class QWidget;

namespace tovra::magazine {

/// A path under the assets folder, e.g. "edu/edu_play.svg".
[[nodiscard]] QString magazineAsset(const QString &relativePath);
/// An SVG or PNG asset at `size`, recoloured in `tint` when given.
[[nodiscard]] QPixmap magazinePixmap(const QString &relativePath, const QSize &size,
                                     std::optional<QColor> tint = std::nullopt);
/// A label showing an asset at `size`.
[[nodiscard]] QLabel *magazinePicture(const QString &relativePath, const QSize &size,
                                      QWidget *parent);
/// A word-wrapped label of the feature's texts.
[[nodiscard]] QLabel *magazineLabel(const QString &text, int pixelSize, int weight,
                                    const QColor &color, QWidget *parent);

/// Takes every item out of `layout`, its widgets deleted later.
void clearMagazineLayout(QLayout *layout);

[[nodiscard]] QColor magazineTextColor();
[[nodiscard]] QColor magazineMutedColor();
[[nodiscard]] QColor magazinePrimaryColor();
[[nodiscard]] QColor magazineOrangeColor();
[[nodiscard]] QColor magazineCardColor();
[[nodiscard]] QColor magazinePageColor();
[[nodiscard]] QColor magazineTrackColor();

} // namespace tovra::magazine
