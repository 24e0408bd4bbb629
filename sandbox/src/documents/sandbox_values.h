#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace tovra::sandbox {

/// Orders two typed document values as the document database does (null < booleans < numbers <
/// timestamps < strings < bytes < references < geo points < arrays < maps).
[[nodiscard]] int compareValues(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b);
/// The type rank used by `compareValues`; comparisons of filters only match within one rank.
[[nodiscard]] int valueTypeRank(const nlohmann::ordered_json &value);
[[nodiscard]] bool valuesEqual(const nlohmann::ordered_json &a, const nlohmann::ordered_json &b);

/// "a.b.`c d`" → ["a", "b", "c d"].
[[nodiscard]] QStringList splitFieldPath(const QString &path);

/// The value at a field path of a "fields" map, or nullptr.
[[nodiscard]] const nlohmann::ordered_json *fieldAt(const nlohmann::ordered_json &fields,
                                                    const QStringList &path);
/// Sets the value at a field path, creating maps on the way.
void setFieldAt(nlohmann::ordered_json &fields, const QStringList &path,
                const nlohmann::ordered_json &value);
void removeFieldAt(nlohmann::ordered_json &fields, const QStringList &path);

/// Microseconds since the epoch of an RFC 3339 text; false when it is not one.
[[nodiscard]] bool parseTimestampMicros(const QString &text, qint64 *micros,
                                        qint64 *nanos = nullptr);

/// Checks that a typed value is well formed; throws std::invalid_argument with the reason
/// otherwise.
/// `depth`: maps and arrays around the value.
void validateValue(const nlohmann::ordered_json &value, int depth = 0);

} // namespace tovra::sandbox
