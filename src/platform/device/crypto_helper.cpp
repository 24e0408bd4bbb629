/*
 * Hashes text to hexadecimal SHA-256 and builds random nonces from a fixed alphabet.
 */
#include "platform/device/crypto_helper.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tovra {

static_assert(sizeof(CryptoHelper::kNonceCharset) - 1 == 64,
              "the nonce alphabet has 64 characters");

QString CryptoHelper::hashSha256(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString CryptoHelper::generateNonce()
{
    // Minus one leaves out the literal's closing NUL. The limit of bounded is exclusive, so the
    // indexes run from 0 to 63.
    constexpr quint32 charsetSize = sizeof(kNonceCharset) - 1;
    QRandomGenerator *random = QRandomGenerator::system();
    QString nonce;
    nonce.reserve(kNonceLength);
    for (int i = 0; i < kNonceLength; ++i)
        nonce.append(QLatin1Char(kNonceCharset[random->bounded(charsetSize)]));
    return nonce;
}

} // namespace tovra
