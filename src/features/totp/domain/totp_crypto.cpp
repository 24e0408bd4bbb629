/*
 * Computes time-based codes from a base32 secret, and makes and recognises bcrypt PIN hashes.
 * totpCode decodes the secret, turns the time into a step number and gives both to hotpCode. The
 * bcrypt work is done by a separate module that is looked up at first use.
 */
#include "features/totp/domain/totp_crypto.h"

#include "core/deferred_module.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <stdexcept>

namespace tovra::totp {

std::optional<QByteArray> base32Decode(const QString &text)
{
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.toUpper().unicode();
        int value;
        if (c >= u'A' && c <= u'Z')
            value = c - u'A';
        else if (c >= u'2' && c <= u'7')
            value = c - u'2' + 26;
        else if (c == u'=' || c == u' ')
            continue;
        else
            return std::nullopt;
        // Each character adds five bits, and a byte leaves once eight are there. "MY" gives 01100
        // and 11000: the first eight bits are 0x66, and the two left over are dropped.
        buffer = (buffer << 5) | quint32(value);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out.append(char((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

QString hotpCode(const QByteArray &key, quint64 counter)
{
    // The counter goes in with its highest byte first, so 1 becomes seven zero bytes and then
    // 0x01.
    QByteArray message(8, '\0');
    for (int i = 7; i >= 0; --i) {
        message[i] = char(counter & 0xFF);
        counter >>= 8;
    }
    const QByteArray digest =
        QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1);
    // The offset is 0 to 15, so the four bytes end at index 18 at most, inside the 20-byte digest.
    const int offset = digest.at(digest.size() - 1) & 0x0F;
    const quint32 number = (quint32(quint8(digest.at(offset)) & 0x7F) << 24) |
                           (quint32(quint8(digest.at(offset + 1))) << 16) |
                           (quint32(quint8(digest.at(offset + 2))) << 8) |
                           quint32(quint8(digest.at(offset + 3)));
    // Padding keeps leading zeros: 1000042 leaves 42 and gives "000042".
    return QString::number(number % 1000000).rightJustified(6, QLatin1Char('0'));
}

QString totpCode(const QString &base32Secret, qint64 unixMs)
{
    const auto key = base32Decode(base32Secret);
    if (!key || key->isEmpty())
        throw std::invalid_argument("Smart OTP secret is not base32");
    // 59000 ms falls in step 1 and 60000 ms in step 2.
    const quint64 counter = quint64(unixMs / 1000) / 30;
    return hotpCode(*key, counter);
}

QString generateBcryptSalt()
{
    QByteArray random(16, Qt::Uninitialized);
    for (char &byte : random)
        byte = char(QRandomGenerator::system()->bounded(256));
    // Looked up once; initialization of a static local is thread-safe, which matters on worker
    // threads.
    static const auto salt = reinterpret_cast<QString (*)(const QByteArray &)>(
        deferredModuleEntry(QStringLiteral(TOVRA_BCRYPT_MODULE_PATH), "tovraBcryptSalt"));
    return salt(random);
}

QString bcryptHash(const QString &pin, const QString &salt)
{
    static const auto hash = reinterpret_cast<QString (*)(const QString &, const QString &)>(
        deferredModuleEntry(QStringLiteral(TOVRA_BCRYPT_MODULE_PATH), "tovraBcryptHash"));
    return hash(pin, salt);
}

bool looksLikeBcryptHash(const QString &text)
{
    // The 53 characters are 22 of salt and 31 of hash. If the cost changes in the module but not
    // here, new hashes would be taken for plain PINs.
    static const QRegularExpression pattern(QStringLiteral("^\\$2b\\$10\\$[./A-Za-z0-9]{53}$"));
    return pattern.match(text).hasMatch();
}

} // namespace tovra::totp
