#pragma once

#include "platform/firestore/timestamp.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::json {
class Element;
}

namespace tovra::firestore {

using Json = nlohmann::ordered_json;

// Document data is plain JSON. Values JSON has no form for are written as marker objects:
//   {"$timestamp": "2024-05-01T01:30:00.123456Z"}   a timestampValue
//   {"$serverTimestamp": true}                       set to the server's time of the write
//   {"$reference": "<full document name>"}, {"$bytes": "<base64>"},
//   {"$geoPoint": {"latitude": …, "longitude": …}}

[[nodiscard]] Json serverTimestamp();
[[nodiscard]] Json timestampJson(const Timestamp &timestamp);
[[nodiscard]] bool isServerTimestamp(const Json &value);
/// The timestamp of a "$timestamp" marker, none for anything else.
[[nodiscard]] std::optional<Timestamp> readTimestamp(const Json &value);

/// One plain value in the REST typed form ({"stringValue": …}, {"integerValue": "12"}, …).
[[nodiscard]] Json encodeValue(const Json &value);
[[nodiscard]] Json decodeValue(json::Element typed);
/// The "fields" object of a document; server-timestamp markers are left out and their paths
/// collected in `serverTimestampPaths`.
[[nodiscard]] Json encodeFields(const Json &data, QStringList *serverTimestampPaths = nullptr);
[[nodiscard]] Json decodeFields(json::Element fields);

/// A field path segment quoted with backticks when it is not a simple name.
[[nodiscard]] QString quoteFieldSegment(const QString &segment);

} // namespace tovra::firestore
