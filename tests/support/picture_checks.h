#pragma once

#include <QImage>
#include <QSet>

namespace tovra::test {

/// Whether a picture of a page shows something: a page that failed to lay out or paint grabs as
/// one flat colour.
[[nodiscard]] inline bool showsSomething(const QImage &picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4) {
            colours.insert(picture.pixel(x, y));
            if (colours.size() > 2)
                return true;
        }
    return false;
}

} // namespace tovra::test
