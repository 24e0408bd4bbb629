/*
 * Passes registration calls on to the backend service and signs in on the identity client. The
 * token returned by register_ or signUpWithProvider is meant for logInWithCustomToken, but the
 * caller has to make that second call. Errors are not caught here and reach the caller.
 */
#include "features/authentication/data/authentication_user_repository.h"

#include "features/authentication/data/authentication_api_service.h"
#include "platform/identity/identity_client.h"

namespace tovra::authentication {

// Neither object is owned; both must outlive the repository and any of its calls still running.
AuthenticationUserRepositoryImpl::AuthenticationUserRepositoryImpl(
    AuthenticationApiService &service, IdentityClient &identity)
    : m_service(service), m_identity(identity)
{}

QCoro::Task<QString> AuthenticationUserRepositoryImpl::register_(QString email, QString password)
{
    co_return co_await m_service.register_(std::move(email), std::move(password));
}

// The last two parameters are in the opposite order to the service's: here the referral code comes
// before the nonce, there after it.
QCoro::Task<QString> AuthenticationUserRepositoryImpl::signUpWithProvider(
    QString provider, QString providerToken, QString referralCode, std::optional<QString> rawNonce)
{
    co_return co_await m_service.signUpWithProvider(std::move(provider), std::move(providerToken),
                                                    std::move(rawNonce), std::move(referralCode));
}

QCoro::Task<QString> AuthenticationUserRepositoryImpl::verifyRegisterOtp(QString otpToken,
                                                                         QString code)
{
    co_return co_await m_service.verifyRegisterOtp(std::move(otpToken), std::move(code));
}

QCoro::Task<QString> AuthenticationUserRepositoryImpl::verifyReferral(QString code)
{
    co_return co_await m_service.verifyReferralCode(std::move(code));
}

QCoro::Task<UserCredential>
AuthenticationUserRepositoryImpl::logInWithCustomToken(QString customToken)
{
    // The repository lives in its caller's scope, which outlasts the sign-in.
    if (m_identity.hasCurrentUser())
        co_await m_identity.signOut();
    // Reached only after the sign-out has finished, or at once when nobody was signed in; if
    // signOut() throws, no sign-in is attempted.
    co_return co_await m_identity.signInWithCustomToken(std::move(customToken));
}

} // namespace tovra::authentication
