#pragma once

#include <QString>

namespace tovra::candle_chart::NumberUtil {

/// Compact text: "B", "M" from a billion and a million, "K" from ten thousand (divided by a
/// thousand), else four decimals.
[[nodiscard]] QString format(double n);
/// Digits after the point of the shortest text that reads back as `d` ("23450.0" counts 1).
[[nodiscard]] int getDecimalLength(double d);
[[nodiscard]] int getMaxDecimalLength(double a, double b, double c, double d);
/// The shortest round-trip text, integral values with ".0" ("23450.0", "23.45").
[[nodiscard]] QString plainText(double d);
/// `d` with a fixed number of decimals; infinities and NaN as "Infinity", "-Infinity", "NaN".
[[nodiscard]] QString fixedText(double d, int decimals);

} // namespace tovra::candle_chart::NumberUtil
