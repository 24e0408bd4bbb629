#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovra::totp {

/// RFC 4648 base32 (upper or lower case, "=" padding and spaces ignored); none for other
/// characters.
[[nodiscard]] std::optional<QByteArray> base32Decode(const QString &text);

/// RFC 4226 HOTP truncated to six digits, zero-padded.
[[nodiscard]] QString hotpCode(const QByteArray &key, quint64 counter);

/// RFC 6238 code (30 s steps, SHA-1, six digits) of a base32 secret at `unixMs`.
/// Throws std::invalid_argument for a secret that is not base32.
[[nodiscard]] QString totpCode(const QString &base32Secret, qint64 unixMs);

/// A new bcrypt salt "$2b$10$" + 22 characters from the system's secure random source.
/// Blocking: run it on a worker thread.
[[nodiscard]] QString generateBcryptSalt();

/// bcrypt of the PIN's UTF-8 bytes with `salt` (60 characters). Blocking: run it on a worker
/// thread. Throws std::runtime_error when the salt is refused.
[[nodiscard]] QString bcryptHash(const QString &pin, const QString &salt);

/// Whether `text` has the form of a bcrypt hash made by `bcryptHash`.
[[nodiscard]] bool looksLikeBcryptHash(const QString &text);

} // namespace tovra::totp
