/*
 * Cuts the card out of a captured picture in place and makes JPEG copies under new names,
 * reporting failure through the return value.
 */
#include "platform/camera/image_helper.h"

#include "platform/camera/camera_source.h"

#include <QImage>

#include <cmath>

namespace tovra {

bool UtilsImageHelper::cropImage(const QString &path, const CropFrame &frame)
{
    const QImage picture(path);
    if (picture.isNull() || frame.screenWidth <= 0 || frame.screenHeight <= 0)
        return false;
    const double wi = picture.width();
    const double hi = picture.height();
    const double ws = frame.screenWidth;
    const double hs = frame.screenHeight;
    // When screen and picture have the same proportions, the last factor is 1 and only the scale
    // remains: a 1200 by 2400 picture on a 400 by 800 screen with padding 20 and cropTop 200 gives
    // left 60, top 600, width 1080 and height 681.
    const double left = frame.horizontalPadding * (wi / ws) * ((ws / hs) / (wi / hi));
    const double top = frame.cropTop * (hi / hs) * ((hs / ws) / (hi / wi));
    const double width = wi - 2 * left;
    const int height = int(width * 53.98 / 85.6);
    const QImage cropped = picture.copy(int(std::lround(left)), int(std::lround(top)),
                                        int(std::lround(width)), height);
    return !cropped.isNull() && cropped.save(path, "PNG");
}

QString UtilsImageHelper::compressImage(const QString &path, int quality)
{
    const QImage picture(path);
    if (picture.isNull())
        return {};
    const QString target = newPicturePath();
    return picture.save(target, "JPEG", quality) ? target : QString();
}

} // namespace tovra
