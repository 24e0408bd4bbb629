/*
 * Declares the device-side Smart OTP service and the callbacks that tell it who is signed in,
 * which device this is and whether identity verification is complete. Callers await init first,
 * which fills the per-user maps; the getters then answer from memory. Changes go to the maps and
 * from there to storage, without waiting for the write.
 */
#pragma once

#include "features/totp/data/totp_service.h"

#include <QMap>

#include <exception>
#include <functional>
#include <memory>

namespace tovra::totp {

class CheckRegistrationUseCase;
class TotpStorage;

/// What the device service takes from the rest of the application.
struct TotpServiceEnvironment
{
    // None means nobody is signed in, and an unset function counts the same. userId then throws,
    // while setRemainingAttempts only skips the stored entry.
    std::function<std::optional<QString>()> currentUserId;
    /// The device id sent with the registration check (empty on the desktop).
    std::function<QString()> deviceId;
    /// Whether the user's identity verification is complete.
    std::function<bool()> isEkycComplete;
    /// Shows a failed registration check (the exception dialog).
    std::function<void(std::exception_ptr)> showError;
};

class TotpServiceImpl final : public TotpService
{
public:
    TotpServiceImpl(std::shared_ptr<TotpStorage> storage,
                    std::shared_ptr<CheckRegistrationUseCase> checkRegistration,
                    TotpServiceEnvironment environment);
    ~TotpServiceImpl() override;

    [[nodiscard]] QCoro::Task<> init() override;
    [[nodiscard]] bool isActive() const override;

    [[nodiscard]] SmartOtpStatus status() const override { return m_status; }
    void setStatus(SmartOtpStatus status) override { m_status = status; }
    [[nodiscard]] int remainingAttempts() const override { return m_remainingAttempts; }
    void setRemainingAttempts(int attempts) override;

    [[nodiscard]] std::optional<QString> secretKey() const override;
    [[nodiscard]] std::optional<QString> pinHash() const override;
    [[nodiscard]] QString userId() const override;

    [[nodiscard]] QString genCode() const override;
    [[nodiscard]] QCoro::Task<QString> hashPinCode(QString pin) override;
    [[nodiscard]] QCoro::Task<bool> matchesStoredPin(QString pin) override;
    void saveHashPin(const QString &hash) override;
    void setPendingPinHash(std::optional<QString> hash) override
    {
        m_pendingPinHash = std::move(hash);
    }
    void saveChangePinCode() override;

    void totpSetupSuccess(const QString &secret) override;
    void totpBlock() override;
    [[nodiscard]] SmartOtpStatus getStatus(const TotpResponse &response) override;

private:
    using TextMap = QMap<QString, QString>;

    void refresh();
    [[nodiscard]] QCoro::Task<> checkTotpRegister(QString deviceId);
    [[nodiscard]] QCoro::Task<QString> saltFor(QString user);
    void deleteSecret();
    void writeMap(const char *key, const TextMap &map);

    std::shared_ptr<TotpStorage> m_storage;
    std::shared_ptr<CheckRegistrationUseCase> m_checkRegistration;
    TotpServiceEnvironment m_environment;
    // This map and the two below have no value until init or a first change creates them; readers
    // take that as no entry.
    std::optional<TextMap> m_secrets;
    std::optional<TextMap> m_salts;
    std::optional<TextMap> m_pinHashes;
    // Holds the counts of all stored users, while m_remainingAttempts is the current one.
    // setRemainingAttempts changes both together.
    QMap<QString, int> m_attempts;
    int m_remainingAttempts = kMaxRemainingAttempts;
    // Stays register_ until a registration check succeeds or setStatus is called.
    SmartOtpStatus m_status = SmartOtpStatus::register_;
    // Held in memory only, so an unconfirmed PIN change is lost on restart and the old PIN stays
    // valid.
    std::optional<QString> m_pendingPinHash;
    // Coroutines copy this pointer rather than read it through the service, so the flag outlives
    // the object.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tovra::totp
