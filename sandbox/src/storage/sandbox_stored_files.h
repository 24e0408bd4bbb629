#pragma once

#include <QString>

#include <optional>

namespace tovra::sandbox {

class SandboxContext;

/// The local file of the newest object, in any bucket, whose name starts with `prefix`, for
/// areas that read what a user uploaded.
[[nodiscard]] std::optional<QString> newestStoredFile(const SandboxContext &context,
                                                      const QString &prefix);

} // namespace tovra::sandbox
