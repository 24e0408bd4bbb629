#pragma once

#include "platform/storage/secure_store.h"

namespace tovra {

/// The system keyring through QtKeychain; each key is one entry of the service "tovra".
class KeychainSecureStore : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("tovra"));

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

    /// Whether a keyring service exists. Waits without a time limit: a locked keyring may be
    /// waiting for the user to unlock it.
    [[nodiscard]] static QCoro::Task<bool> probe(QString service);

private:
    QString m_service;
};

/// What one keyring answer (a QKeychain error code and its text) says of the keyring.
enum class KeyringAnswer : quint8 { exists, absent, noAnswerYet };
[[nodiscard]] KeyringAnswer keyringAnswer(int keychainError, const QString &message);

} // namespace tovra
