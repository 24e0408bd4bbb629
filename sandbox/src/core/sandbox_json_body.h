#pragma once

#include <QByteArray>

#include <nlohmann/json_fwd.hpp>

namespace tovra::sandbox {

/// Maps and arrays nested in a document at most, as the hosted document database allows.
constexpr int kMaxDocumentDepth = 20;
/// JSON nesting a request may carry: the deepest document (a typed map or array costs three JSON
/// levels) inside a commit's own wrapping, with room to spare.
constexpr int kMaxJsonDepth = 3 * kMaxDocumentDepth + 12;

/// Parses JSON a client sent. Text nested deeper than `kMaxJsonDepth` is refused before it is
/// parsed (json::JsonFormatError), so that no recursive reader ever sees it.
[[nodiscard]] nlohmann::ordered_json parseClientJson(const QByteArray &text);

} // namespace tovra::sandbox
