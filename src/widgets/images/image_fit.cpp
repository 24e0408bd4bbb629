#include "widgets/images/image_fit.h"

#include "core/freed_memory.h"
#include "core/i18n.h"
#include "widgets/images/image_file.h"

#include <QCache>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace tovra {

namespace {

constexpr qsizetype kMaxFitSightings = 1024;
constexpr int kAssetImagesKb = 8 * 1024;

/// Whether a picture was asked for at this size and place before. One seen once (a frame of a
/// resizing animation) is not kept: it would push the settled pictures out of the cache.
bool fitSeenBefore(const QString &key)
{
    static QSet<QString> seen;
    if (seen.contains(key))
        return true;
    if (seen.size() >= kMaxFitSightings)
        seen.clear();
    seen.insert(key);
    return false;
}

/// Draws `image` into `into` (`pixels` in size) from a copy halved until drawing it shrinks it by
/// less than half, each copy made once per picture: a picture drawn at a new size each frame (a
/// sliding, scaling banner) is then sampled from a small copy, not scaled anew from its full size.
void drawHalved(QPainter &painter, const QRectF &into, const QImage &image, const QSize &pixels)
{
    QSize level = image.size();
    int halvings = 0;
    while (level.width() >= 2 * pixels.width() && level.height() >= 2 * pixels.height()) {
        level /= 2;
        ++halvings;
    }
    if (halvings == 0) {
        painter.drawImage(into, image);
        return;
    }
    const QString key = QStringLiteral("half:%1:%2").arg(image.cacheKey()).arg(halvings);
    QPixmap halved;
    if (!QPixmapCache::find(key, &halved)) {
        halved = QPixmap::fromImage(
            image.scaled(level, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QPixmapCache::insert(key, halved);
    }
    painter.drawPixmap(into, halved, QRectF(halved.rect()));
}

/// `image` drawn into `target` once per size and place within a pixel, kept in the pixmap cache
/// and copied after; false where a copy would not land one to one (a scaling or rotating
/// painter, a thread without the cache).
bool drawCachedImage(QPainter &painter, const QRectF &target, const QImage &image)
{
    if (painter.worldTransform().type() > QTransform::TxTranslate ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The part of a pixel the picture starts at is drawn into the copy, so it lands as drawn.
    const QPointF device = painter.worldTransform().map(target.topLeft()) * ratio;
    const QPointF offset(device.x() - std::floor(device.x()), device.y() - std::floor(device.y()));
    const QSize pixels = QSizeF(std::ceil(offset.x() + target.width() * ratio),
                                std::ceil(offset.y() + target.height() * ratio))
                             .toSize();
    if (pixels.isEmpty())
        return false;
    const QString key = QStringLiteral("fit:%1:%2x%3:%4,%5:%6:%7")
                            .arg(image.cacheKey())
                            .arg(target.width())
                            .arg(target.height())
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(ratio)
                            .arg(int(painter.renderHints()));
    QPixmap drawn;
    if (!QPixmapCache::find(key, &drawn)) {
        drawn = QPixmap(pixels);
        drawn.fill(Qt::transparent);
        QPainter copy(&drawn);
        copy.setRenderHints(painter.renderHints());
        drawHalved(copy, QRectF(offset, target.size() * ratio), image, pixels);
        copy.end();
        drawn.setDevicePixelRatio(ratio);
        if (fitSeenBefore(key))
            QPixmapCache::insert(key, drawn);
    }
    painter.drawPixmap(target.topLeft() - offset / ratio, drawn);
    return true;
}

} // namespace

void paintImageFit(QPainter &painter, const QRectF &box, const QImage &image, ImageFit fit)
{
    if (image.isNull() || box.isEmpty())
        return;
    const QSizeF natural = image.size();
    QSizeF size = natural;
    switch (fit) {
    case ImageFit::fill:
        size = box.size();
        break;
    case ImageFit::contain:
        size = natural.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case ImageFit::cover:
        size = natural.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ImageFit::fitWidth:
        size = QSizeF(box.width(), natural.height() * box.width() / natural.width());
        break;
    case ImageFit::fitHeight:
        size = QSizeF(natural.width() * box.height() / natural.height(), box.height());
        break;
    case ImageFit::scaleDown:
        if (natural.width() > box.width() || natural.height() > box.height())
            size = natural.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                        size.width(), size.height());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!drawCachedImage(painter, target, image))
        painter.drawImage(target, image);
    painter.restore();
}

namespace {

/// The asset pictures read, by path. Each time a page has gone, those that nothing shows any
/// more go, and so do the pictures drawn into the pixmap cache: a page that opens again draws
/// its own as it paints.
QCache<QString, QImage> &loadedAssets()
{
    static QCache<QString, QImage> loaded(kAssetImagesKb);
    static const bool trimmed = [] {
        if (QCoreApplication *application = QCoreApplication::instance())
            trimWhenPagesGo(application, [] {
                for (const QString &key : loaded.keys()) {
                    if (const QImage *image = loaded.object(key); image && image->isDetached())
                        loaded.remove(key);
                }
                QPixmapCache::clear();
            });
        return true;
    }();
    Q_UNUSED(trimmed);
    return loaded;
}

} // namespace

QImage assetImage(const QString &relativePath)
{
    // Those drawn once into a page's own copy would otherwise stay for the whole run.
    QCache<QString, QImage> &loaded = loadedAssets();
    if (const QImage *hit = loaded.object(relativePath))
        return *hit;
    const QImage image = readImageFile(assetsDir() + QLatin1Char('/') + relativePath);
    loaded.insert(relativePath, new QImage(image),
                  int(std::clamp<qsizetype>(image.sizeInBytes() / 1024, 1, kAssetImagesKb)));
    return image;
}

} // namespace tovra
