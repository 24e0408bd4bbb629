#pragma once

#include "core/rx/stream.h"
#include "core/rx/subject.h"
#include "platform/identity/identity_user.h"
#include "shared/auth/id_token_source.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tovra {

class TokenStore;

/// Where the identity client sends its requests.
struct IdentityEndpoints
{
    /// The Identity Toolkit root that "accounts:…" is appended to, e.g.
    /// "http://127.0.0.1:8787/identitytoolkit.googleapis.com/v1/".
    QString identityUrl;
    /// The token refresh address, e.g. "http://127.0.0.1:8787/securetoken.googleapis.com/v1/token".
    QString secureTokenUrl;
    QString apiKey;
};

/// The identity service over its public REST shapes: sign-up and sign-in, the current user, the
/// ID token (cached, renewed shortly before it expires) and sign-out. Failures are
/// `IdentityException`s; a failed connection is "network-request-failed".
class IdentityClient : public QObject, public IdTokenSource
{
    Q_OBJECT

public:
    IdentityClient(IdentityEndpoints endpoints, std::shared_ptr<TokenStore> tokenStore,
                   QObject *parent = nullptr);
    ~IdentityClient() override;

    [[nodiscard]] std::optional<IdentityUser> currentUser() const { return m_user.value(); }
    /// The current user now and at every change (sign-in, reload, sign-out).
    [[nodiscard]] rx::Stream<std::optional<IdentityUser>> userChanges() const
    {
        return m_user.stream();
    }

    [[nodiscard]] QCoro::Task<UserCredential> createUserWithEmailAndPassword(QString email,
                                                                             QString password);
    [[nodiscard]] QCoro::Task<UserCredential> signInWithEmailAndPassword(QString email,
                                                                         QString password);
    [[nodiscard]] QCoro::Task<UserCredential> signInWithCustomToken(QString token);
    /// Sign-in with a social provider's token; `postBody` as the service expects it, e.g.
    /// "id_token=…&providerId=google.com".
    [[nodiscard]] QCoro::Task<UserCredential> signInWithIdp(QString postBody);
    /// Re-authenticates the current user with its own e-mail and `password`.
    [[nodiscard]] QCoro::Task<UserCredential> reauthenticateWithPassword(QString password);
    [[nodiscard]] QCoro::Task<> sendPasswordResetEmail(QString email);
    [[nodiscard]] QCoro::Task<> sendEmailVerification();
    /// Reads the current user's profile again.
    [[nodiscard]] QCoro::Task<IdentityUser> reload();
    [[nodiscard]] QCoro::Task<> updatePassword(QString newPassword);
    /// Starts phone verification; completes with the verification id.
    [[nodiscard]] QCoro::Task<QString> sendPhoneVerificationCode(QString phoneNumber);
    [[nodiscard]] QCoro::Task<IdentityUser> linkWithPhoneCredential(PhoneAuthCredential credential);
    [[nodiscard]] QCoro::Task<> deleteCurrentUser();
    [[nodiscard]] QCoro::Task<> signOut();

    // IdTokenSource
    [[nodiscard]] bool hasCurrentUser() const override { return m_user.value().has_value(); }
    /// Reloads the profile without waiting; while one reload is on its way, another call adds
    /// none (every backend request asks for one).
    void reloadCurrentUser() override;
    [[nodiscard]] QCoro::Task<QString> idToken(bool forceRefresh) override;

    /// How long before its expiry a cached ID token is renewed.
    static constexpr qint64 kRefreshMarginMs = 5 * 60 * 1000;

Q_SIGNALS:
    void refreshFinished();

private:
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> post(QString url,
                                                           nlohmann::ordered_json body);
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> postAccounts(QString method,
                                                                   nlohmann::ordered_json body);
    [[nodiscard]] QCoro::Task<UserCredential> completeSignIn(nlohmann::ordered_json answer,
                                                             QString providerId);
    [[nodiscard]] QCoro::Task<> refreshToken();
    [[nodiscard]] QCoro::Task<> storeRecord(TokenRecord record);
    [[nodiscard]] const TokenRecord &requireRecord() const;

    IdentityEndpoints m_endpoints;
    std::shared_ptr<TokenStore> m_tokenStore;
    std::optional<TokenRecord> m_record;
    rx::BehaviorSubject<std::optional<IdentityUser>> m_user;
    bool m_refreshing = false;
    bool m_reloading = false;
    std::exception_ptr m_refreshError;
};

} // namespace tovra
