/*
 * Keeps the token record in memory for synchronous reads and mirrors it as JSON in the secure
 * store. It has to be opened with create, since the constructor loads nothing.
 */
#include "platform/preferences_store.h"

#include "core/json/json_reader.h"
#include "platform/storage/secure_store.h"

namespace tovra {

PreferencesStore::PreferencesStore(std::shared_ptr<SecureStore> store) : m_store(std::move(store))
{}

QCoro::Task<std::shared_ptr<PreferencesStore>>
PreferencesStore::create(std::shared_ptr<SecureStore> store)
{
    auto result = std::make_shared<PreferencesStore>(store);
    const std::optional<QString> text = co_await store->read(kAuthTokenKey);
    if (text)
        result->m_current = TokenRecord::fromMap(json::parse(text->toUtf8()));
    co_return result;
}

std::optional<TokenRecord> PreferencesStore::read() const
{
    return m_current;
}

QCoro::Task<> PreferencesStore::write(std::optional<TokenRecord> token)
{
    // An empty token is ignored and does not erase the record; remove does that.
    if (!token)
        co_return;
    // Set before the wait, so read returns the new token while the store is still writing.
    m_current = token;
    co_await m_store->write(kAuthTokenKey, QString::fromStdString(json::write(token->toMap())));
}

QCoro::Task<> PreferencesStore::remove()
{
    m_current.reset();
    co_await m_store->remove(kAuthTokenKey);
}

} // namespace tovra
