/*
 * Draws the gift SVG through one shared renderer, either straight onto a painter or into a
 * transparent pixmap by way of the same function.
 */
#include "widgets/images/gift_picture.h"

#include "core/i18n.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tovra {

namespace {

QSvgRenderer &giftRenderer()
{
    static QSvgRenderer renderer(assetsDir() + QStringLiteral("/images/tovra_gift.svg"));
    return renderer;
}

} // namespace

void paintGiftPicture(QPainter &painter, const QRectF &box)
{
    QSvgRenderer &renderer = giftRenderer();
    // A 200 by 100 picture in a 50 by 50 box becomes 50 by 25, centred with 12.5 free above and
    // below.
    const QSizeF size = QSizeF(renderer.defaultSize()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    renderer.render(&painter, target);
}

QPixmap giftPicture(int width, qreal ratio)
{
    const QSize size = giftRenderer().defaultSize().scaled(width, width, Qt::KeepAspectRatio);
    // The buffer is in device pixels: a logical size of 100 at ratio 2 gives 200, while the
    // painter below still counts to 100.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGiftPicture(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace tovra
