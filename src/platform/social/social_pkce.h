#pragma once

#include <QString>

namespace tovra {

/// A PKCE pair (RFC 7636, method S256): the verifier stays in the application, the challenge
/// goes with the authorization request.
struct SocialPkce
{
    QString verifier;
    QString challenge;
};

/// A fresh verifier of 43 URL-safe characters from the system's random source, and its challenge.
[[nodiscard]] SocialPkce makeSocialPkce();
/// BASE64URL(SHA-256(verifier)) without padding.
[[nodiscard]] QString socialPkceChallenge(const QString &verifier);

} // namespace tovra
