/*
 * Draws the feature's pictures and makes its labels, so that screens share one way of sizing,
 * tinting and colouring. A picture is rendered from an asset into a pixmap at the device's
 * resolution, then tinted if asked, and a label can be made around it. The colours come from the
 * shared palette.
 */
#include "features/magazine/ui/magazine_style.h"

#include "core/i18n.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

namespace tovra::magazine {

QString magazineAsset(const QString &relativePath)
{
    return assetsDir() + QLatin1Char('/') + relativePath;
}

QPixmap magazinePixmap(const QString &relativePath, const QSize &size, std::optional<QColor> tint)
{
    // Falls back to 1 without an application object. At a ratio of 2, a size of 20 by 20 gets a
    // pixmap of 40 by 40.
    const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * scale);
    // A new pixmap's content is undefined, and the tint below relies on empty areas being
    // transparent.
    pixmap.fill(Qt::transparent);
    {
        // This block ends the painter before the pixmap is changed and returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QString path = magazineAsset(relativePath);
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size * scale)));
        } else {
            const QPixmap source(path);
            painter.drawPixmap(pixmap.rect(), source.scaled(pixmap.size(), Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
        }
        if (tint) {
            // SourceIn keeps the alpha already drawn and replaces its colour, so the fill colours
            // the shape and not the whole square.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(pixmap.rect(), *tint);
        }
    }
    // Set after drawing, so the code above works in device pixels; the 40 by 40 pixmap then shows
    // as 20 by 20.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QLabel *magazinePicture(const QString &relativePath, const QSize &size, QWidget *parent)
{
    auto *picture = new QLabel(parent);
    picture->setFixedSize(size);
    picture->setPixmap(magazinePixmap(relativePath, size));
    return picture;
}

QLabel *magazineLabel(const QString &text, int pixelSize, int weight, const QColor &color,
                      QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(TextStyle{pixelSize, weight, pixelSize + 6, color}.styleSheet());
    return label;
}

void clearMagazineLayout(QLayout *layout)
{
    // takeAt() hands over ownership of the item, hence the delete. The widget goes later, since a
    // rebuild may be running inside that widget's own tap handler.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

QColor magazineTextColor()
{
    return QColor(palette::kTextInk);
}

QColor magazineMutedColor()
{
    return QColor(palette::kTextMuted);
}

QColor magazinePrimaryColor()
{
    return QColor(palette::kPrimary);
}

QColor magazineOrangeColor()
{
    return QColor(palette::kOrange);
}

QColor magazineCardColor()
{
    return QColor(palette::kWhite);
}

QColor magazinePageColor()
{
    return QColor(palette::kPageGrey);
}

QColor magazineTrackColor()
{
    return QColor(palette::kTrack);
}

} // namespace tovra::magazine
