#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tovra {

/// The Smart OTP entries, each the JSON text of an object keyed by user id: the Smart OTP
/// service keeps them, the cache clears them with the others.
namespace smart_otp_entries {
inline constexpr char kSecrets[] = "PIN_CODE";
inline constexpr char kSalts[] = "KEY_SALT";
/// The bcrypt hashes of the PINs (older installations: the PINs themselves).
inline constexpr char kHashes[] = "KEY_HASH_CODE";
} // namespace smart_otp_entries

/// Persistent text values protected by the platform (keyring) or by encryption. Secrets live
/// here and never in the plain preferences.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> write(QString key, QString value) = 0;
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;
};

/// Whether a keyring service exists; waits for its answer however long that takes.
using KeyringProbe = QCoro::Task<bool> (*)(QString service);

/// The system keyring whenever a keyring service exists, even a locked or slow one (it is
/// waited for, never traded for the weaker file store); the file store in `folder` only where
/// there is no keyring service at all. `probe` defaults to asking the system keyring.
[[nodiscard]] QCoro::Task<std::shared_ptr<SecureStore>>
createSecureStore(QString folder, KeyringProbe probe = nullptr);

} // namespace tovra
