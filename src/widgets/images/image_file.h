#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace tovra {

/// The picture at `path`, read as the format its suffix names; null when it cannot be read.
/// Told no format, Qt asks every image plug-in whether it knows the file, and so loads them all
/// even for a PNG, which needs none.
[[nodiscard]] QImage readImageFile(const QString &path);

/// `image` at 8 bits a channel when it came with more (a 16-bit PNG): the screen shows no more,
/// and the wider form takes twice the memory for as long as the picture is kept.
[[nodiscard]] QImage atScreenDepth(QImage image);

/// An icon from a picture file: an SVG drawn by the icon engine at each size, any other read
/// once through `readImageFile`.
[[nodiscard]] QIcon iconFromFile(const QString &path);

} // namespace tovra
