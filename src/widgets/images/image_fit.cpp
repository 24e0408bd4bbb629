#include "widgets/images/image_fit.h"

#include "core/i18n.h"

#include <QHash>
#include <QPainter>

namespace tovra {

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
    painter.drawImage(target, image);
    painter.restore();
}

QImage assetImage(const QString &relativePath)
{
    static QHash<QString, QImage> loaded;
    auto it = loaded.find(relativePath);
    if (it == loaded.end())
        it = loaded.insert(relativePath, QImage(assetsDir() + QLatin1Char('/') + relativePath));
    return it.value();
}

} // namespace tovra
