#pragma once

#include "platform/storage/secure_store.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tovra::totp {

/// The secure-store entries of Smart OTP, each the JSON text of an object keyed by user id.
class TotpStorage
{
public:
    static constexpr auto &kSecretsKey = smart_otp_entries::kSecrets;
    static constexpr auto &kSaltsKey = smart_otp_entries::kSalts;
    static constexpr auto &kHashesKey = smart_otp_entries::kHashes;
    /// Remaining PIN attempts, so a restart does not give fresh guesses.
    static constexpr char kAttemptsKey[] = "KEY_TOTP_ATTEMPTS";

    virtual ~TotpStorage() = default;

    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    /// Not awaited: the in-memory maps are the reference while the application runs.
    virtual void write(const QString &key, const QString &value) = 0;
};

/// The entries in the platform secure store.
class SecureTotpStorage final : public TotpStorage
{
public:
    explicit SecureTotpStorage(std::shared_ptr<SecureStore> store);

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    void write(const QString &key, const QString &value) override;

private:
    std::shared_ptr<SecureStore> m_store;
};

} // namespace tovra::totp
