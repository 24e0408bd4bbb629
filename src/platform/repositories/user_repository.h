/*
 * Gathers three collaborators behind one interface without owning them: account calls go to the
 * authentication service, document calls to the Firestore service, and backend calls through a
 * pointer that may be null. It keeps no session or record of its own, so an answer reflects what
 * those services report at the time.
 */
#pragma once

#include "core/registry/per_request.h"
#include "platform/models/user_firestore.h"
#include "platform/services/authentication_service.h"

#include <QCoroTask>

#include <nlohmann/json.hpp>

namespace tovra {

class FirestoreService;
class UserBackendApi;

/// What the features call for the account, the user's document and two backend operations.
class UserRepository
{
public:
    // The objects passed in must outlive the repository and its running tasks. A null backend is
    // accepted and fails only the two calls that need it, with std::logic_error.
    UserRepository(AuthenticationService &auth, FirestoreService &firestore,
                   UserBackendApi *backend);

    [[nodiscard]] std::optional<IdentityUser> currentUser() const { return m_auth.currentUser(); }
    [[nodiscard]] bool isSignedIn() const { return m_auth.isSignedIn(); }
    [[nodiscard]] QCoro::Task<IdentityUser> login(QString email, QString password);
    [[nodiscard]] QCoro::Task<> logOut();
    [[nodiscard]] QCoro::Task<> sendPasswordResetEmail(QString email);
    [[nodiscard]] QCoro::Task<> updatePassword(QString password);
    [[nodiscard]] QCoro::Task<UserCredential> authenticateWithPassword(QString password);
    // Makes no request: it only pairs the two strings for linkWithCredential.
    [[nodiscard]] PhoneAuthCredential createPhoneAuthCredential(const QString &verificationId,
                                                                const QString &smsCode) const;
    [[nodiscard]] QCoro::Task<IdentityUser> linkWithCredential(PhoneAuthCredential credential);
    [[nodiscard]] QCoro::Task<> linkPhoneNumber(AuthenticationService::CodeSent codeSent,
                                                AuthenticationService::Completed completed,
                                                AuthenticationService::Failed failed,
                                                QString phoneNumber,
                                                std::optional<int> resendToken = std::nullopt);
    [[nodiscard]] QCoro::Task<nlohmann::ordered_json> getUserInfo();
    [[nodiscard]] QCoro::Task<QString>
    signInWithProvider(QString provider, QString providerToken,
                       std::optional<QString> rawNonce = std::nullopt);
    [[nodiscard]] QCoro::Task<UserFirestore> createUserFirestore();
    // This and the avatar update need an existing document, since both go through updateUser.
    [[nodiscard]] QCoro::Task<UserFirestore> updateFirstTimeStepUser(FirstTimeUserStep step);
    [[nodiscard]] QCoro::Task<UserFirestore> updateAvatarUrlToFirestore(QString url);
    [[nodiscard]] QCoro::Task<QString> getAvatarUrlFromStorage();

private:
    // Throws IdentityException with "no-current-user" instead of returning an empty value.
    [[nodiscard]] IdentityUser requireUser() const;

    AuthenticationService &m_auth;
    FirestoreService &m_firestore;
    UserBackendApi *m_backend;
};

// Takes a pointer, so the overload can be chosen by type with no repository at hand.
PerRequest registryKind(const UserRepository *);

} // namespace tovra
