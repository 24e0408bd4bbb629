/*
 * Reads and writes the Smart OTP entries through the secure store; a read is awaited, while a
 * write is launched and returns without its outcome.
 */
#include "features/totp/data/totp_storage.h"

#include "core/launch.h"
#include "platform/storage/secure_store.h"

namespace tovra::totp {

SecureTotpStorage::SecureTotpStorage(std::shared_ptr<SecureStore> store) : m_store(std::move(store))
{}

QCoro::Task<std::optional<QString>> SecureTotpStorage::read(QString key)
{
    co_return co_await m_store->read(std::move(key));
}

void SecureTotpStorage::write(const QString &key, const QString &value)
{
    launch(nullptr, m_store->write(key, value));
}

} // namespace tovra::totp
