#pragma once

#include <QByteArray>
#include <QString>

namespace tovra::sandbox {

[[nodiscard]] QString base32Encode(const QByteArray &data);
[[nodiscard]] QByteArray base32Decode(const QString &text);

/// The RFC 6238 code (HMAC-SHA1, 30-second steps, six digits) of a base32 secret at `unixSeconds`.
[[nodiscard]] QString totpCode(const QString &base32Secret, qint64 unixSeconds);

/// Whether `code` is the code of this step or of one step before or after.
[[nodiscard]] bool totpAccepts(const QString &base32Secret, const QString &code,
                               qint64 unixSeconds);

} // namespace tovra::sandbox
