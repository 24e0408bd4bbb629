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

    /// Whether a keyring answers a read within `timeoutMs`.
    [[nodiscard]] static QCoro::Task<bool> probe(QString service, int timeoutMs);

private:
    QString m_service;
};

} // namespace tovra
