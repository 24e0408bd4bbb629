#pragma once

#include <QColor>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::market {

// Lenient readers of the market's wire values: a value's text form read as a number, 0 when it
// is none (a real is no whole number: 1500.0 gives 0 as a whole number).
[[nodiscard]] qint64 tolerantInt(const nlohmann::ordered_json &value);
[[nodiscard]] double tolerantDouble(const nlohmann::ordered_json &value);

// Strict readers of one value: null gives the default, another type throws JsonFormatError.
[[nodiscard]] qint64 strictInt(const nlohmann::ordered_json &value, const char *key);
[[nodiscard]] QString strictText(const nlohmann::ordered_json &value, const char *key);

/// "0xFF" followed by `digits` as a colour (its low 32 bits); none when they are not hex digits.
[[nodiscard]] std::optional<QColor> hexColor(const QString &digits);

} // namespace tovra::market
