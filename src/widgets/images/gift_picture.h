#pragma once

#include <QRectF>

class QPainter;
class QPixmap;

namespace tovra {

/// The one gift picture of the application (registration, the verification checklist, the
/// congratulation), drawn from "images/tovra_gift.svg" in the assets.
void paintGiftPicture(QPainter &painter, const QRectF &box);
/// The picture `width` wide (its aspect kept) for a screen of `ratio` device pixels per pixel.
[[nodiscard]] QPixmap giftPicture(int width, qreal ratio = 1);

} // namespace tovra
