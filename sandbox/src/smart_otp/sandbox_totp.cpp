/*
 * Computes and checks time-based one-time codes and converts their secrets to and from base32. A
 * check derives the code of three neighbouring time steps from the decoded secret and compares
 * each with the given one. The functions keep no state.
 */
#include "sandbox_totp.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <cstring>

namespace tovra::sandbox {

namespace {
constexpr char kBase32Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr qint64 kTotpStepSeconds = 30;
} // namespace

// Writes no "=" padding. The byte 0x66 is 01100110: 01100 gives "M", the remaining 110 is filled
// up to 11000 and gives "Y".
QString base32Encode(const QByteArray &data)
{
    QString out;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : data) {
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            out.append(QLatin1Char(kBase32Alphabet[(buffer >> (bits - 5)) & 31]));
            bits -= 5;
        }
    }
    if (bits > 0)
        out.append(QLatin1Char(kBase32Alphabet[(buffer << (5 - bits)) & 31]));
    return out;
}

// Bits short of a full byte at the end are dropped: "MY" holds ten bits and gives back the one
// byte 0x66.
QByteArray base32Decode(const QString &text)
{
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        const char upper = char(c.toUpper().toLatin1());
        // A character outside Latin-1 becomes 0, which `strchr` would find at the alphabet's end,
        // hence the test.
        const char *at = upper ? std::strchr(kBase32Alphabet, upper) : nullptr;
        if (!at)
            continue; // padding and separators
        buffer = (buffer << 5) | quint32(at - kBase32Alphabet);
        bits += 5;
        if (bits >= 8) {
            out.append(char((buffer >> (bits - 8)) & 0xff));
            bits -= 8;
        }
    }
    return out;
}

QString totpCode(const QString &base32Secret, qint64 unixSeconds)
{
    const quint64 counter = quint64(unixSeconds / kTotpStepSeconds);
    QByteArray message(8, '\0');
    // The counter is hashed as eight bytes, highest first.
    for (int i = 7, shift = 0; i >= 0; --i, shift += 8)
        message[i] = char((counter >> shift) & 0xff);
    const QByteArray mac = QMessageAuthenticationCode::hash(message, base32Decode(base32Secret),
                                                            QCryptographicHash::Sha1);
    // The offset is at most 15, so the four bytes read end at index 18 of the 20-byte hash.
    const int offset = mac[mac.size() - 1] & 0x0f;
    const quint32 binary =
        (quint32(quint8(mac[offset]) & 0x7f) << 24) | (quint32(quint8(mac[offset + 1])) << 16) |
        (quint32(quint8(mac[offset + 2])) << 8) | quint32(quint8(mac[offset + 3]));
    // Leading zeros belong to the code: 42 becomes "000042".
    return QStringLiteral("%1").arg(binary % 1000000, 6, 10, QLatin1Char('0'));
}

bool totpAccepts(const QString &base32Secret, const QString &code, qint64 unixSeconds)
{
    if (code.size() != 6)
        return false;
    // At second 65 this tries seconds 35, 65 and 95, that is steps 1, 2 and 3.
    for (int drift = -1; drift <= 1; ++drift) {
        if (totpCode(base32Secret, unixSeconds + drift * kTotpStepSeconds) == code)
            return true;
    }
    return false;
}

} // namespace tovra::sandbox
