/*
 * Plain geometry for small decorations: triangle outlines and dash positions, with no painting or
 * state. Both dash functions return starts measured from 0, dashOffsets choosing the count itself
 * and spreadDashes taking it from the caller.
 */
#include "widgets/controls/decoration_math.h"

#include <cmath>

namespace tovra {

QString triangleClipperTypeText(TriangleClipperType type)
{
    return QStringLiteral("TriangleClipperType.") + enumText(type);
}

QPainterPath trianglePath(TriangleClipperType type, const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    if (type == TriangleClipperType::down) {
        path.moveTo(0, 0);
        path.lineTo(w, 0);
        path.lineTo(w / 2, h);
    } else {
        path.moveTo(w / 2, 0);
        path.lineTo(0, h);
        path.lineTo(w, h);
    }
    path.closeSubpath();
    return path;
}

QList<double> dashOffsets(double length, double dashLength, double gap)
{
    QList<double> out;
    if (dashLength + gap <= 0)
        return out;
    const double n = std::round((length + gap) / (dashLength + gap));
    // The negated test also catches NaN, and the upper bound is checked before the cast to int.
    if (!(n >= 1) || n > 100000)
        return out;
    const int count = static_cast<int>(n);
    if (count == 1)
        return {0.0};
    // With length 20, dash 4 and gap 3, round(23 / 7) gives 3 dashes; the space becomes (20 - 12)
    // / 2 = 4 and the offsets 0, 8, 16, the last dash ending at 20.
    const double spacing = (length - dashLength * count) / (count - 1);
    for (int i = 0; i < count; ++i)
        out.append(i * (dashLength + spacing));
    return out;
}

QList<double> spreadDashes(double extent, double dash, int count)
{
    QList<double> out;
    if (count <= 0)
        return out;
    if (count == 1)
        return {0.0};
    const double step = (extent - dash) / (count - 1);
    for (int i = 0; i < count; ++i)
        out.append(i * step);
    return out;
}

} // namespace tovra
