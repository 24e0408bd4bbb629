/*
 * Forwards account operations to the authentication service, document writes to the Firestore
 * service and two calls to an optional backend. Document writes take the uid from the signed-in
 * user and not from the caller, so they fail before anything is written when nobody is signed in.
 * The checks run inside coroutines, so their exceptions reach the caller at co_await.
 */
#include "platform/repositories/user_repository.h"

#include "platform/identity/identity_exception.h"
#include "platform/repositories/user_backend_api.h"
#include "platform/services/firestore_service.h"

#include <stdexcept>

namespace tovra {

UserRepository::UserRepository(AuthenticationService &auth, FirestoreService &firestore,
                               UserBackendApi *backend)
    : m_auth(auth), m_firestore(firestore), m_backend(backend)
{}

// Turns the optional user into a guaranteed one for the document writes; the copy returned stays
// usable if the account changes later.
IdentityUser UserRepository::requireUser() const
{
    const auto user = m_auth.currentUser();
    if (!user)
        throw IdentityException(QStringLiteral("no-current-user"),
                                QStringLiteral("No user is signed in"));
    return *user;
}

QCoro::Task<IdentityUser> UserRepository::login(QString email, QString password)
{
    co_return co_await m_auth.login(email, password);
}

QCoro::Task<> UserRepository::logOut()
{
    co_await m_auth.logOut();
}

QCoro::Task<> UserRepository::sendPasswordResetEmail(QString email)
{
    co_await m_auth.sendPasswordResetEmail(email);
}

QCoro::Task<> UserRepository::updatePassword(QString password)
{
    co_await m_auth.updatePassword(password);
}

QCoro::Task<UserCredential> UserRepository::authenticateWithPassword(QString password)
{
    co_return co_await m_auth.authenticateWithPassword(password);
}

PhoneAuthCredential UserRepository::createPhoneAuthCredential(const QString &verificationId,
                                                              const QString &smsCode) const
{
    // Both arguments are strings, so a swapped pair would still compile: the id comes first here,
    // whereas PhoneVerification takes the SMS code first.
    return m_auth.createPhoneAuthCredential(verificationId, smsCode);
}

QCoro::Task<IdentityUser> UserRepository::linkWithCredential(PhoneAuthCredential credential)
{
    co_return co_await m_auth.linkWithCredential(credential);
}

QCoro::Task<> UserRepository::linkPhoneNumber(AuthenticationService::CodeSent codeSent,
                                              AuthenticationService::Completed completed,
                                              AuthenticationService::Failed failed,
                                              QString phoneNumber, std::optional<int> resendToken)
{
    // The callbacks are not used again here, so they are moved on. A failed send arrives through
    // the failed callback and not as an exception.
    co_await m_auth.linkPhoneNumber(std::move(codeSent), std::move(completed), std::move(failed),
                                    phoneNumber, resendToken);
}

QCoro::Task<nlohmann::ordered_json> UserRepository::getUserInfo()
{
    // The backend is the one dependency that may be null; the account and document operations work
    // without it.
    if (!m_backend)
        throw std::logic_error("No backend user API is registered");
    co_return co_await m_backend->getUserInfo();
}

QCoro::Task<QString> UserRepository::signInWithProvider(QString provider, QString providerToken,
                                                        std::optional<QString> rawNonce)
{
    if (!m_backend)
        throw std::logic_error("No backend user API is registered");
    co_return co_await m_backend->signInWithProvider(provider, providerToken, rawNonce);
}

QCoro::Task<UserFirestore> UserRepository::createUserFirestore()
{
    co_return co_await m_firestore.createUserFirestore(requireUser());
}

QCoro::Task<UserFirestore> UserRepository::updateFirstTimeStepUser(FirstTimeUserStep step)
{
    // Holds just the uid, which picks the document, and the changed step. The result is the
    // document read back after the update, not this record.
    UserFirestore record;
    record.uid = requireUser().uid;
    record.firstTimeStep = step;
    co_return co_await m_firestore.updateUser(record);
}

QCoro::Task<UserFirestore> UserRepository::updateAvatarUrlToFirestore(QString url)
{
    UserFirestore record;
    record.uid = requireUser().uid;
    record.avatarUrl = url;
    co_return co_await m_firestore.updateUser(record);
}

QCoro::Task<QString> UserRepository::getAvatarUrlFromStorage()
{
    co_return QString();
}

} // namespace tovra
