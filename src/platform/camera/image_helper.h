#pragma once

#include <QString>

namespace tovra {

/// Picture files of the identity capture.
class UtilsImageHelper
{
public:
    /// The card's proportions (ID-1, 85.6 by 53.98).
    static constexpr double kCardRatio = 1.585772508336421;

    struct CropFrame
    {
        double screenWidth = 0;
        double screenHeight = 0;
        /// Side margin of the card window.
        double horizontalPadding = 0;
        /// Height of the mask band above the card window.
        double cropTop = 0;
    };

    /// Cuts the card window out of the picture and writes it back to `path` as PNG. False when
    /// the picture cannot be read or written.
    static bool cropImage(const QString &path, const CropFrame &frame);
    /// A JPEG copy at `quality`; its path, empty when the picture cannot be read or written.
    [[nodiscard]] static QString compressImage(const QString &path, int quality = 100);
};

} // namespace tovra
