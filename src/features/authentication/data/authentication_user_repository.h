#pragma once

#include "core/registry/per_request.h"
#include "platform/identity/identity_user.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra {
class IdentityClient;
}

namespace tovra::authentication {

class AuthenticationApiService;

/// Registration through the backend, and the sign-in with the custom token it issues.
class AuthenticationUserRepository
{
public:
    virtual ~AuthenticationUserRepository() = default;

    /// The custom sign-in token of the new account.
    [[nodiscard]] virtual QCoro::Task<QString> register_(QString email, QString password) = 0;
    /// "google", "facebook" or "apple" with the provider's token; the custom sign-in token.
    [[nodiscard]] virtual QCoro::Task<QString>
    signUpWithProvider(QString provider, QString providerToken, QString referralCode,
                       std::optional<QString> rawNonce = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<QString> verifyRegisterOtp(QString otpToken,
                                                                 QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<QString> verifyReferral(QString code) = 0;
    /// Signs a signed-in user out first (a failed sign-in then leaves no one signed in), then
    /// signs in with `customToken`.
    [[nodiscard]] virtual QCoro::Task<UserCredential> logInWithCustomToken(QString customToken) = 0;
};

PerRequest registryKind(const AuthenticationUserRepository *);

/// Forwards to the feature's backend service and signs in on the application's identity client.
class AuthenticationUserRepositoryImpl final : public AuthenticationUserRepository
{
public:
    AuthenticationUserRepositoryImpl(AuthenticationApiService &service, IdentityClient &identity);

    [[nodiscard]] QCoro::Task<QString> register_(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<QString>
    signUpWithProvider(QString provider, QString providerToken, QString referralCode,
                       std::optional<QString> rawNonce = std::nullopt) override;
    [[nodiscard]] QCoro::Task<QString> verifyRegisterOtp(QString otpToken, QString code) override;
    [[nodiscard]] QCoro::Task<QString> verifyReferral(QString code) override;
    [[nodiscard]] QCoro::Task<UserCredential> logInWithCustomToken(QString customToken) override;

    [[nodiscard]] AuthenticationApiService &service() const { return m_service; }

private:
    AuthenticationApiService &m_service;
    IdentityClient &m_identity;
};

} // namespace tovra::authentication
