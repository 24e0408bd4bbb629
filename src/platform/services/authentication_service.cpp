/*
 * Passes account calls to the identity client, which holds the session; nothing is cached here.
 * Two calls do more: login ends a current session before starting the next, and linkPhoneNumber
 * turns the client's result or exception into a callback.
 */
#include "platform/services/authentication_service.h"

#include "platform/identity/identity_client.h"
#include "platform/identity/identity_exception.h"

namespace tovra {

AuthenticationService::AuthenticationService(IdentityClient &client) : m_client(client) {}

std::optional<IdentityUser> AuthenticationService::currentUser() const
{
    return m_client.currentUser();
}

bool AuthenticationService::isSignedIn() const
{
    return m_client.currentUser().has_value();
}

QCoro::Task<IdentityUser> AuthenticationService::login(QString email, QString password)
{
    // A failed sign-out stops the login here; a failed sign-in after it does not bring the earlier
    // session back.
    if (isSignedIn())
        co_await logOut();
    const UserCredential credential = co_await m_client.signInWithEmailAndPassword(email, password);
    co_return credential.user;
}

QCoro::Task<> AuthenticationService::logOut()
{
    co_await m_client.signOut();
}

QCoro::Task<> AuthenticationService::sendPasswordResetEmail(QString email)
{
    co_await m_client.sendPasswordResetEmail(email);
}

QCoro::Task<> AuthenticationService::updatePassword(QString newPassword)
{
    co_await m_client.updatePassword(newPassword);
}

QCoro::Task<UserCredential> AuthenticationService::authenticateWithPassword(QString password)
{
    co_return co_await m_client.reauthenticateWithPassword(password);
}

PhoneAuthCredential AuthenticationService::createPhoneAuthCredential(const QString &verificationId,
                                                                     const QString &smsCode) const
{
    return PhoneAuthCredential{verificationId, smsCode};
}

QCoro::Task<IdentityUser> AuthenticationService::linkWithCredential(PhoneAuthCredential credential)
{
    co_return co_await m_client.linkWithPhoneCredential(credential);
}

QCoro::Task<> AuthenticationService::linkPhoneNumber(CodeSent codeSent, Completed completed,
                                                     Failed failed, QString phoneNumber,
                                                     std::optional<int> resendToken)
{
    Q_UNUSED(completed); // the desktop client never verifies a number by itself
    Q_UNUSED(resendToken);
    // The try covers just the request, so an exception from a callback is not reported as a failed
    // send.
    std::exception_ptr error;
    QString verificationId;
    try {
        verificationId = co_await m_client.sendPhoneVerificationCode(phoneNumber);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // An unset callback drops the error; the task still completes normally.
        if (failed)
            failed(error);
        co_return;
    }
    // The client returns a verification id alone, so the resend token is reported as empty.
    if (codeSent)
        codeSent(verificationId, std::nullopt);
}

} // namespace tovra
