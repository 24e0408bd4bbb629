#include "widgets/images/image_file.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace tovra {

QImage readImageFile(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon iconFromFile(const QString &path)
{
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QIcon(path);
    const QImage image = readImageFile(path);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace tovra
