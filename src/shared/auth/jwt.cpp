/*
 * Splits a token, decodes its middle part and reads the expiry from the claims found there.
 * parseJwt yields the claims object that the two payload methods take, and isExpiredFromPayload
 * builds on getExpiryDateFromPayload.
 */
#include "shared/auth/jwt.h"

#include "core/json/json_reader.h"
#include "shared/datetime/datetime_helper.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QStringList>

#include <stdexcept>

namespace tovra {

nlohmann::ordered_json Jwt::parseJwt(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        throw json::JsonFormatError("Invalid token.");
    json::Json claims = json::parse(decodeBase64(parts.at(1)).toUtf8());
    if (!claims.is_object())
        throw json::JsonFormatError("Invalid payload.");
    return claims;
}

// Maps the URL-safe alphabet to the standard one and restores the padding that JWTs leave out: 22
// characters get "==", 23 get "=" and 24 stay as they are. A remainder of 1 cannot be base64,
// since one character holds only 6 bits.
QString Jwt::decodeBase64(const QString &text)
{
    QString output = text;
    output.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
    switch (output.size() % 4) {
    case 0:
        break;
    case 2:
        output += QStringLiteral("==");
        break;
    case 3:
        output += QLatin1Char('=');
        break;
    default:
        throw std::runtime_error("Illegal base64 string.");
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(output.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw json::JsonFormatError("Invalid character in base64 text.");
    return QString::fromUtf8(*decoded);
}

std::optional<QDateTime> Jwt::getExpiryDateFromPayload(const nlohmann::ordered_json &claims)
{
    const auto exp = json::optionalInt(claims, "exp");
    if (!exp)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*exp, Qt::UTC);
}

bool Jwt::isExpiredFromPayload(const nlohmann::ordered_json &claims)
{
    // The server set "exp" on its own clock: the device's may be hours off.
    const auto expiry = getExpiryDateFromPayload(claims);
    // A token whose expiry equals the current time does not count as expired yet.
    return expiry && datetime_helper::getVNTimeNow() > *expiry;
}

} // namespace tovra
