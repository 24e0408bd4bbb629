#pragma once

#include "core/enum_from_string.h"

#include <QList>
#include <QPainterPath>
#include <QSizeF>

namespace tovra {

enum class TriangleClipperType : quint8 { down, up };

template<> struct EnumNames<TriangleClipperType>
{
    static constexpr std::array kNames{
        std::pair{TriangleClipperType::down, std::string_view("down")},
        std::pair{TriangleClipperType::up, std::string_view("up")}};
};

/// "TriangleClipperType.down" / "TriangleClipperType.up".
[[nodiscard]] QString triangleClipperTypeText(TriangleClipperType type);
[[nodiscard]] QPainterPath trianglePath(TriangleClipperType type, const QSizeF &size);

/// Left edges of the dashes of a fixed-length line: n = round((L + g) / (d + g)) dashes with
/// the space (L - d n) / (n - 1) between them.
[[nodiscard]] QList<double> dashOffsets(double length, double dashLength, double gap);

/// Starts of `count` dashes of `dash` spread over `extent`, the first at 0 and the last at the end.
[[nodiscard]] QList<double> spreadDashes(double extent, double dash, int count);

} // namespace tovra
