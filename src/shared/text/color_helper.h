#pragma once

#include <QColor>
#include <QList>

#include <optional>

namespace tovra {

namespace color_helper {

[[nodiscard]] QColor getCashColor();
[[nodiscard]] QColor getCashPendingColor();
/// One of the eight base colours, drawn uniformly.
[[nodiscard]] QColor getRandomBaseColor();
/// Opaque; red, green and blue each the truncated average over the list, an absent entry
/// counting as 0. An empty list gives opaque black.
[[nodiscard]] QColor averagesColors(const QList<std::optional<QColor>> &colors);
/// Opaque with a random red-green-blue value.
[[nodiscard]] QColor getRandomColor();
[[nodiscard]] bool isRedColor(const QColor &color);
/// Perceived brightness sqrt(0.299 r² + 0.587 g² + 0.114 b²) at most 127.5.
[[nodiscard]] bool isDark(const QColor &color);

} // namespace color_helper

namespace ColorParsing {

/// The lightness (HSL) raised by `amount` and clamped to 0..1; alpha kept.
[[nodiscard]] QColor lighten(const QColor &color, double amount);

} // namespace ColorParsing

} // namespace tovra
