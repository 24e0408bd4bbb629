#pragma once

#include "platform/identity/identity_user.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace tovra {

class IdentityException;

/// Links a mobile number to the signed-in account of the identity service with an SMS code.
class PhoneVerification
{
public:
    using CodeSent =
        std::function<void(const QString &verificationId, std::optional<int> resendToken)>;
    using Completed = std::function<void(const PhoneAuthCredential &credential)>;
    using Failed = std::function<void(std::exception_ptr error)>;

    virtual ~PhoneVerification() = default;

    [[nodiscard]] virtual bool isSupported() const = 0;
    /// Asks for an SMS code for `phoneNumber` and reports through the callbacks. Where the
    /// platform cannot verify numbers the task fails (`phoneVerificationNotSupported`) and no
    /// callback is called.
    [[nodiscard]] virtual QCoro::Task<>
    linkPhoneNumber(CodeSent codeSent, Completed completed, Failed failed, QString phoneNumber,
                    std::optional<int> resendToken = std::nullopt) = 0;
    [[nodiscard]] virtual PhoneAuthCredential
    createPhoneAuthCredential(const QString &smsCode, const QString &verificationId) const
    {
        return PhoneAuthCredential{verificationId, smsCode};
    }
    /// Fails with the identity service's `IdentityException` (e.g. "invalid-verification-code").
    [[nodiscard]] virtual QCoro::Task<> linkWithCredential(PhoneAuthCredential credential) = 0;
};

/// The desktop identity client has no phone sign-in: every operation answers "not supported".
class DesktopPhoneVerification final : public PhoneVerification
{
public:
    [[nodiscard]] bool isSupported() const override { return false; }
    [[nodiscard]] QCoro::Task<> linkPhoneNumber(CodeSent codeSent, Completed completed,
                                                Failed failed, QString phoneNumber,
                                                std::optional<int> resendToken) override;
    [[nodiscard]] QCoro::Task<> linkWithCredential(PhoneAuthCredential credential) override;
};

/// The identity error "operation-not-supported-in-this-environment"; its message is the
/// translation key the exception dialog shows.
[[nodiscard]] IdentityException phoneVerificationNotSupported();

} // namespace tovra
