#pragma once

#include <QString>

namespace tovra {

/// Hashing and nonces for sign-in and order confirmation.
class CryptoHelper
{
public:
    CryptoHelper() = delete;

    /// SHA-256 of the UTF-8 bytes as 64 lower-case hexadecimal digits.
    [[nodiscard]] static QString hashSha256(const QString &text);
    /// 32 characters drawn independently from `kNonceCharset` with the system's secure generator.
    [[nodiscard]] static QString generateNonce();

    /// 64 characters: the upper-case letters lack W.
    static constexpr char kNonceCharset[] =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    static constexpr int kNonceLength = 32;
};

} // namespace tovra
