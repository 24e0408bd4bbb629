#pragma once

#include <QByteArray>

namespace tovra {

/// Compares two secrets (tags, signatures) in time independent of where they differ.
[[nodiscard]] inline bool secureEquals(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace tovra
