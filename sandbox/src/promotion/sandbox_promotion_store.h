#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace tovra::sandbox {

class SandboxContext;

// Awards are documents "promotion_rewards/{id}" owned by the uid in their "uid" field; a status
// other than "received" is pending. Codes are documents "promotion_codes/{CODE}".
namespace promotion_store {

/// A text or integer field of a stored (typed) document; "" or 0 when absent.
[[nodiscard]] std::string text(const nlohmann::ordered_json &fields, const char *key);
[[nodiscard]] qint64 integer(const nlohmann::ordered_json &fields, const char *key);
[[nodiscard]] bool isReceived(const nlohmann::ordered_json &fields);
/// The award as the backend answers it.
[[nodiscard]] nlohmann::ordered_json awardJson(const QString &id,
                                               const nlohmann::ordered_json &fields);
/// The envelope {"status", "data", "message"} with that HTTP status.
[[nodiscard]] nlohmann::ordered_json envelope(int status, const nlohmann::ordered_json &data,
                                              const std::string &message);

} // namespace promotion_store

} // namespace tovra::sandbox
