/*
 * Makes PKCE pairs from the system's random source; both halves use the same unpadded, URL-safe
 * Base64 form.
 */
#include "platform/social/social_pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace tovra {

namespace {

constexpr auto kSocialBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

SocialPkce makeSocialPkce()
{
    // 32 bytes are 256 bits, which at 6 bits a character make 43 characters. fillRange() counts
    // 32-bit words, hence 32 / 4 = 8.
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()),
                                          random.size() / 4);
    SocialPkce pkce;
    pkce.verifier = QString::fromLatin1(random.toBase64(kSocialBase64Url));
    pkce.challenge = socialPkceChallenge(pkce.verifier);
    return pkce;
}

QString socialPkceChallenge(const QString &verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(kSocialBase64Url));
}

} // namespace tovra
