#pragma once

#include <QDateTime>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>

namespace tovra::deposit_withdraw {

// Reading rules the money records share.

/// The text under `key`; empty when absent or null. A value that is not a text throws
/// `json::JsonFormatError`.
[[nodiscard]] QString dwTextOr(const nlohmann::ordered_json &map, const char *key);

/// The text under `key` read leniently as an ISO-8601 date-time; none when absent, null, empty
/// or unparsable. A value that is not a text throws `json::JsonFormatError`.
[[nodiscard]] std::optional<QDateTime> dwOptionalDate(const nlohmann::ordered_json &map,
                                                      const char *key);

/// Calls `read` on every item of a JSON list in order; an item whose read throws fails the
/// whole list. A null list has no items; any other non-list throws `json::JsonFormatError`.
void dwForEachItem(const nlohmann::ordered_json &list,
                   const std::function<void(const nlohmann::ordered_json &)> &read);

} // namespace tovra::deposit_withdraw
