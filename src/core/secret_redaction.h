#pragma once

#include <QString>

namespace tovra {

/// Replaces the values of secret fields (passwords, PINs, one-time codes, tokens, secrets)
/// in JSON texts, query strings and header lines, and any bearer or JWT-shaped token. A value
/// cut off by the end of the text is masked all the same. Reads the text once, whatever the
/// number of secret names.
[[nodiscard]] QString redactSecrets(const QString &text);

} // namespace tovra
