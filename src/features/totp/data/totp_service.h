#pragma once

#include "features/totp/data/totp_response.h"
#include "features/totp/domain/smart_otp_status.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tovra::totp {

/// The device side of Smart OTP for the signed-in user: secret, salt, PIN hash, status and the
/// remaining PIN attempts.
class TotpService
{
public:
    static constexpr int kMaxRemainingAttempts = 4;

    virtual ~TotpService() = default;

    /// Loads the signed-in user's data and starts the registration check.
    [[nodiscard]] virtual QCoro::Task<> init() = 0;
    /// Smart OTP is offered only to users whose identity verification is complete.
    [[nodiscard]] virtual bool isActive() const = 0;

    [[nodiscard]] virtual SmartOtpStatus status() const = 0;
    virtual void setStatus(SmartOtpStatus status) = 0;
    /// Kept per user in the secure store.
    [[nodiscard]] virtual int remainingAttempts() const = 0;
    virtual void setRemainingAttempts(int attempts) = 0;

    [[nodiscard]] virtual std::optional<QString> secretKey() const = 0;
    /// The bcrypt hash of the user's PIN, as stored and sent to the backend.
    [[nodiscard]] virtual std::optional<QString> pinHash() const = 0;
    /// Throws std::logic_error when nobody is signed in.
    [[nodiscard]] virtual QString userId() const = 0;

    /// The current six-digit code; requires a stored secret.
    [[nodiscard]] virtual QString genCode() const = 0;
    /// bcrypt of `pin` with the user's salt (made and stored when missing), on a worker thread.
    [[nodiscard]] virtual QCoro::Task<QString> hashPinCode(QString pin) = 0;
    /// Whether `pin` hashes to the stored PIN hash; false without one.
    [[nodiscard]] virtual QCoro::Task<bool> matchesStoredPin(QString pin) = 0;
    /// Stores `hash` as the user's PIN hash.
    virtual void saveHashPin(const QString &hash) = 0;
    /// The hash of the new PIN during a PIN change, kept until the change is confirmed.
    virtual void setPendingPinHash(std::optional<QString> hash) = 0;
    /// Stores the pending PIN hash and clears it; nothing without one.
    virtual void saveChangePinCode() = 0;

    /// Stores the secret issued at enrolment.
    virtual void totpSetupSuccess(const QString &secret) = 0;
    /// Local lock-out and reset: attempts back to the maximum, the user's secret and PIN hash
    /// removed. Sends nothing.
    virtual void totpBlock() = 0;
    /// Maps a registration check; may remove the local secret.
    [[nodiscard]] virtual SmartOtpStatus getStatus(const TotpResponse &response) = 0;
};

} // namespace tovra::totp
