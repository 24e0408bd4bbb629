#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace tovra {

enum class ImageFit : quint8 { fill, contain, cover, fitWidth, fitHeight, scaleDown };

/// Draws `image` into `box` as the fit says, centred, clipped to the box.
void paintImageFit(QPainter &painter, const QRectF &box, const QImage &image, ImageFit fit);

/// An image of the assets folder ("marketplace/images/ic_tovra.png"), kept after its first read
/// among the last few megabytes of such images; null when the file is missing.
[[nodiscard]] QImage assetImage(const QString &relativePath);

} // namespace tovra
