#pragma once

#include "platform/identity/token_store.h"

#include <QString>

#include <memory>

namespace tovra {

class SecureStore;

/// The identity client's token store. The record holds the refresh token, so "auth_token" is
/// kept in the secure store rather than in the plain preferences.
class PreferencesStore : public TokenStore
{
public:
    static inline const QString kAuthTokenKey = QStringLiteral("auth_token");

    /// Opens the store and loads the current token record.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<PreferencesStore>>
    create(std::shared_ptr<SecureStore> store);

    [[nodiscard]] std::optional<TokenRecord> read() const override;
    [[nodiscard]] QCoro::Task<> write(std::optional<TokenRecord> token) override;
    [[nodiscard]] QCoro::Task<> remove() override;

    explicit PreferencesStore(std::shared_ptr<SecureStore> store);

private:
    std::shared_ptr<SecureStore> m_store;
    std::optional<TokenRecord> m_current;
};

} // namespace tovra
