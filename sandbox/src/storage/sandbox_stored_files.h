#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovra::sandbox {

class SandboxContext;

/// The local file of the newest object, in any bucket, whose name starts with `prefix`, for
/// areas that read what a user uploaded.
[[nodiscard]] std::optional<QString> newestStoredFile(const SandboxContext &context,
                                                      const QString &prefix);

/// Writes a stored object (a new version when it exists) on the server thread, for the sandbox's
/// own small files; false when the file cannot be written.
bool putStorageObject(SandboxContext &context, const QString &bucket, const QString &name,
                      const QByteArray &contentType, const QByteArray &body);

} // namespace tovra::sandbox
