#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tovra {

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

/// The keyring when one answers within a short probe, otherwise the encrypted file store in
/// `folder`.
[[nodiscard]] QCoro::Task<std::shared_ptr<SecureStore>> createSecureStore(QString folder);

} // namespace tovra
