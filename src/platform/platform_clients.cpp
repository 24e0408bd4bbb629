/*
 * Builds the stores and network clients in dependency order, then gives the shared services
 * pointers and callbacks into them. The stores come first, the identity client needs the loaded
 * token store, and the document and storage clients get their tokens through AuthService rather
 * than from the identity client directly. The destructor takes back the links that lead to the
 * identity client.
 */
#include "platform/platform_clients.h"

#include "platform/api/api_manager_v2.h"
#include "platform/cache/cache_service.h"
#include "platform/firestore/document_client.h"
#include "platform/identity/identity_client.h"
#include "platform/preferences_store.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/secure_store.h"
#include "platform/storage_client/storage_client.h"
#include "shared/auth/auth_service.h"
#include "shared/config/config.h"

namespace tovra {

PlatformClients::PlatformClients() = default;
PlatformClients::~PlatformClients()
{
    // This body runs before the members are destroyed, so neither shared service is left holding
    // the raw identity pointer.
    AuthService::shared().setTokenSource(nullptr);
    CacheService::shared().setCurrentUserId({});
}

QCoro::Task<std::unique_ptr<PlatformClients>> createPlatformClients(QString dataFolder)
{
    auto clients = std::make_unique<PlatformClients>();
    clients->preferences = std::make_shared<PreferenceStore>(dataFolder);
    clients->secure = co_await createSecureStore(dataFolder);
    clients->tokenStore = co_await PreferencesStore::create(clients->secure);
    clients->identity = std::make_unique<IdentityClient>(
        IdentityEndpoints{Config::identityUrl(), Config::secureTokenUrl(), Config::webApiKey()},
        clients->tokenStore);

    // Looks AuthService up at each call, so it can be handed out before the token source is set
    // below.
    auto token = [](bool force) -> QCoro::Task<QString> {
        return AuthService::shared().getAccessToken(force);
    };
    clients->documents = std::make_unique<firestore::DocumentClient>(
        firestore::DocumentEndpoints{Config::documentsUrl(), Config::documentsListenUrl()}, token);
    clients->storage =
        std::make_unique<StorageClient>(Config::storageUrl(), Config::storageBucket(), token);

    AuthService::shared().setTokenSource(clients->identity.get());

    installBackendEnvironment(*clients);

    CacheService::shared().install(clients->preferences, clients->secure);
    // The callback keeps a raw pointer, valid because the identity client stays on the heap inside
    // the returned object until the destructor clears the callback.
    IdentityClient *identity = clients->identity.get();
    CacheService::shared().setCurrentUserId([identity]() -> std::optional<QString> {
        const auto user = identity->currentUser();
        if (!user)
            return std::nullopt;
        return user->uid;
    });
    co_return clients;
}

void installBackendEnvironment(const PlatformClients &clients)
{
    // Captured by shared ownership, so the callback may outlive the PlatformClients it came from.
    // The device id is looked up at each call and is empty when unset.
    std::shared_ptr<PreferenceStore> preferences = clients.preferences;
    ApiManagerV2::shared().setEnvironment(ApiEnvironment{
        [](bool force) -> QCoro::Task<QString> {
            return AuthService::shared().getAccessToken(force);
        },
        [preferences] {
            return preferences->getString(QStringLiteral("device_id")).value_or(QString());
        },
        Config::appVersion(),
        Config::appBuildNumber(),
    });
}

} // namespace tovra
