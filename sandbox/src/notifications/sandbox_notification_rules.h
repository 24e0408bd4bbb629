#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::sandbox {

class SandboxDocumentRule;

// "notifications/{id}" holds messages for one user ("user_id" = the uid) or for everybody
// ("user_id" "" or "all"); nobody writes them but the sandbox. "read_notifications/{uid}" holds
// one user's read marks, read and written by that user only. Each rule answers none for a path
// outside these two collections.

[[nodiscard]] std::optional<bool> notificationPathReadable(const QString &uid, const QString &path);
[[nodiscard]] std::optional<bool> notificationPathWritable(const QString &uid, const QString &path);
/// Whether a stored notification is addressed to `uid`.
[[nodiscard]] std::optional<bool> notificationAddressedTo(const QString &uid, const QString &path,
                                                          const nlohmann::ordered_json &fields);

/// The rules above as the document store asks them.
[[nodiscard]] const SandboxDocumentRule &notificationDocumentRule();

} // namespace tovra::sandbox
