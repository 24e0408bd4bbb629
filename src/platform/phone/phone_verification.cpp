/*
 * Rejects both phone operations of the desktop client with one shared identity error, raised
 * before any callback is called.
 */
#include "platform/phone/phone_verification.h"

#include "platform/identity/identity_exception.h"

namespace tovra {

IdentityException phoneVerificationNotSupported()
{
    return IdentityException(QStringLiteral("operation-not-supported-in-this-environment"),
                             QStringLiteral("phone_verification_not_supported"));
}

QCoro::Task<> DesktopPhoneVerification::linkPhoneNumber(CodeSent codeSent, Completed completed,
                                                        Failed failed, QString phoneNumber,
                                                        std::optional<int> resendToken)
{
    Q_UNUSED(codeSent);
    Q_UNUSED(completed);
    Q_UNUSED(failed);
    Q_UNUSED(phoneNumber);
    Q_UNUSED(resendToken);
    throw phoneVerificationNotSupported();
    // Never reached, but a co_return in the body makes this a coroutine: the throw is then kept in
    // the task and rethrown at co_await instead of escaping from the call itself.
    co_return;
}

QCoro::Task<> DesktopPhoneVerification::linkWithCredential(PhoneAuthCredential credential)
{
    Q_UNUSED(credential);
    throw phoneVerificationNotSupported();
    co_return;
}

} // namespace tovra
