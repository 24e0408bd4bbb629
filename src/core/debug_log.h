#pragma once

#include <QString>

#include <functional>

namespace tovra {

/// Writes one line to the debug log after removing secrets from it. Every log writer of the
/// application goes through here, request bodies and answers included.
void debugLog(const QString &line);

/// Replaces the values of secret fields (passwords, PINs, one-time codes, tokens, secrets)
/// in JSON texts, query strings and header lines, and any bearer or JWT-shaped token.
[[nodiscard]] QString redactSecrets(const QString &text);

using LogSink = std::function<void(const QString &)>;

/// Whether a line written now would go anywhere: callers skip building costly lines otherwise.
[[nodiscard]] bool debugLogEnabled();

/// Replaces where log lines go (the console by default; none when empty); returns the previous
/// sink.
LogSink setLogSink(LogSink sink);

} // namespace tovra
