#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra {

/// The signed-in user of the identity service.
struct IdentityUser
{
    QString uid;
    QString email;
    bool emailVerified = false;
    QString displayName;
    QString phoneNumber;
    QString photoUrl;

    bool operator==(const IdentityUser &) const = default;
};

/// The result of a sign-in or re-authentication.
struct UserCredential
{
    IdentityUser user;
    QString providerId;
    /// Whether the sign-in created the account.
    bool isNewUser = false;
};

/// A phone credential built locally from the verification id and the SMS code.
struct PhoneAuthCredential
{
    QString verificationId;
    QString smsCode;
};

/// The identity client's token record; its map form is what the token store keeps.
struct TokenRecord
{
    QString uid;
    QString email;
    QString idToken;
    QString refreshToken;
    /// When the ID token expires, milliseconds since the epoch.
    qint64 expiresAtMs = 0;

    bool operator==(const TokenRecord &) const = default;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    /// Throws `json::JsonFormatError` for a map that is no token record.
    [[nodiscard]] static TokenRecord fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra
