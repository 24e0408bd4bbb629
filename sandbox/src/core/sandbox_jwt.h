#pragma once

#include <QByteArray>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::sandbox {

/// Signs an HS256 JSON Web Token with `key` over the given claims.
[[nodiscard]] QByteArray signJwt(const nlohmann::ordered_json &claims, const QByteArray &key);

/// The claims of a token whose HS256 signature matches `key`; nothing when the token is malformed
/// or the signature does not match. Expiry is the caller's check.
[[nodiscard]] std::optional<nlohmann::ordered_json> verifyJwt(const QByteArray &token,
                                                              const QByteArray &key);

/// Random bytes from the system generator, as URL-safe base64 without padding.
[[nodiscard]] QByteArray randomToken(int bytes);

/// A random text of `length` letters and digits.
[[nodiscard]] QString randomId(int length);

/// Lower-case hex SHA-256 of the text: how secrets that only need comparing are stored.
[[nodiscard]] QString sha256Hex(const QByteArray &data);

} // namespace tovra::sandbox
