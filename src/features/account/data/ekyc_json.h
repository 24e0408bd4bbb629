#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::account {

// Shared pieces of the identity readers.

/// A text value; absent or null gives "", another type is refused.
[[nodiscard]] QString ekycText(const nlohmann::ordered_json &map, const char *key);
/// An ISO 8601 date-time text; one that does not parse is refused.
[[nodiscard]] QDateTime ekycParseDateTime(const QString &text, const char *key);
/// "dd-MM-yyyy", leniently: text after the year is ignored and a day or month out of range
/// rolls over; a text that does not start with the pattern is refused.
[[nodiscard]] QDate ekycParseDayMonthYear(const QString &text, const char *key);

} // namespace tovra::account
