/*
 * Signs and checks HS256 JSON Web Tokens, and makes random tokens, random ids and SHA-256 digests.
 * Signing computes an HMAC over the encoded header and claims joined by a dot; checking recomputes
 * it over the same two parts as received and reads their JSON only once it matches. Nothing is
 * kept between calls, so the caller brings the key each time.
 */
#include "sandbox_jwt.h"

#include "core/json/json_reader.h"
#include "core/secure_compare.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QString>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

constexpr auto kJwtBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QByteArray signJwt(const nlohmann::ordered_json &claims, const QByteArray &key)
{
    const nlohmann::ordered_json header = {{"alg", "HS256"}, {"kid", "sandbox"}, {"typ", "JWT"}};
    const QByteArray signingInput = json::writeBytes(header).toBase64(kJwtBase64) + '.' +
                                    json::writeBytes(claims).toBase64(kJwtBase64);
    const QByteArray signature =
        QMessageAuthenticationCode::hash(signingInput, key, QCryptographicHash::Sha256);
    return signingInput + '.' + signature.toBase64(kJwtBase64);
}

std::optional<nlohmann::ordered_json> verifyJwt(const QByteArray &token, const QByteArray &key)
{
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3)
        return std::nullopt;
    // The HMAC covers the parts exactly as they arrived. Encoding parsed JSON again could change
    // spacing or key order and break a valid signature.
    const QByteArray signingInput = parts[0] + '.' + parts[1];
    const QByteArray expected =
        QMessageAuthenticationCode::hash(signingInput, key, QCryptographicHash::Sha256);
    const auto decoded = QByteArray::fromBase64Encoding(parts[2], QByteArray::Base64UrlEncoding);
    if (!decoded || !secureEquals(*decoded, expected))
        return std::nullopt;
    try {
        const auto header =
            json::parse(QByteArray::fromBase64(parts[0], QByteArray::Base64UrlEncoding));
        // A missing "alg" reads as empty and is refused here; one that is not a string makes
        // value() throw, which the catch below turns into nothing.
        if (!header.is_object() || header.value("alg", "") != "HS256")
            return std::nullopt;
        auto claims = json::parse(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding));
        if (!claims.is_object())
            return std::nullopt;
        return claims;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QByteArray randomToken(int bytes)
{
    // The loop fills each byte, so the array need not be cleared first. 32 bytes come out as 43
    // characters.
    QByteArray data(bytes, Qt::Uninitialized);
    for (int i = 0; i < bytes; ++i)
        data[i] = char(QRandomGenerator::system()->bounded(256));
    return data.toBase64(kJwtBase64);
}

QString randomId(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString id;
    id.reserve(length);
    // 26 + 26 + 10 characters make 62, so the bound leaves out the array's closing null.
    for (int i = 0; i < length; ++i)
        id.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(62)]));
    return id;
}

QString sha256Hex(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

} // namespace tovra::sandbox
