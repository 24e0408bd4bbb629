/*
 * Decodes local picture files and turns them into icons, with the decoded pixels reduced to at
 * most 32 bits each.
 */
#include "widgets/images/image_file.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace tovra {

QImage readImageFile(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    // Qt then goes by the suffix alone: a PNG named "a.jpg" gives a null image instead of being
    // recognised by its contents.
    reader.setAutoDetectImageFormat(false);
    return atScreenDepth(reader.read());
}

QImage atScreenDepth(QImage image)
{
    if (image.depth() <= 32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

QIcon iconFromFile(const QString &path)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QIcon(path);
    const QImage image = readImageFile(path);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace tovra
