/*
 * Sits between the user repository and the identity client. Most operations report failure as an
 * exception through their task, while starting phone verification reports through callbacks.
 * Linking a number runs in order: linkPhoneNumber, createPhoneAuthCredential with the id given to
 * codeSent and the SMS code, then linkWithCredential.
 */
#pragma once

#include "platform/identity/identity_user.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tovra {

class IdentityClient;

/// Thin account operations over the identity client.
class AuthenticationService
{
public:
    using CodeSent =
        std::function<void(const QString &verificationId, std::optional<int> resendToken)>;
    using Completed = std::function<void(const PhoneAuthCredential &credential)>;
    using Failed = std::function<void(std::exception_ptr error)>;

    // Keeps a reference, so the client must outlive the service and its unfinished tasks.
    explicit AuthenticationService(IdentityClient &client);

    [[nodiscard]] std::optional<IdentityUser> currentUser() const;
    // True exactly when the client has a current user.
    [[nodiscard]] bool isSignedIn() const;
    /// Signs a signed-in user out first, then signs in.
    [[nodiscard]] QCoro::Task<IdentityUser> login(QString email, QString password);
    [[nodiscard]] QCoro::Task<> logOut();
    [[nodiscard]] QCoro::Task<> sendPasswordResetEmail(QString email);
    [[nodiscard]] QCoro::Task<> updatePassword(QString newPassword);
    [[nodiscard]] QCoro::Task<UserCredential> authenticateWithPassword(QString password);
    // Pairs the two strings locally without checking them; a wrong code can show only once the
    // credential is linked.
    [[nodiscard]] PhoneAuthCredential createPhoneAuthCredential(const QString &verificationId,
                                                                const QString &smsCode) const;
    [[nodiscard]] QCoro::Task<IdentityUser> linkWithCredential(PhoneAuthCredential credential);
    /// Starts phone verification; reports through the callbacks and never throws.
    [[nodiscard]] QCoro::Task<> linkPhoneNumber(CodeSent codeSent, Completed completed,
                                                Failed failed, QString phoneNumber,
                                                std::optional<int> resendToken = std::nullopt);

    [[nodiscard]] IdentityClient &client() const { return m_client; }

private:
    IdentityClient &m_client;
};

} // namespace tovra
