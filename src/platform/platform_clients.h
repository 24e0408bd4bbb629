#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tovra {

class IdentityClient;
class PreferenceStore;
class PreferencesStore;
class SecureStore;
class StorageClient;
namespace firestore {
class DocumentClient;
}

/// The application's clients of the outside world, pointed at the configured addresses.
struct PlatformClients
{
    std::shared_ptr<PreferenceStore> preferences;
    std::shared_ptr<SecureStore> secure;
    std::shared_ptr<PreferencesStore> tokenStore;
    std::unique_ptr<IdentityClient> identity;
    std::unique_ptr<firestore::DocumentClient> documents;
    std::unique_ptr<StorageClient> storage;

    PlatformClients();
    ~PlatformClients();
};

/// Opens the preferences and the secure store in `dataFolder`, builds the clients from `Config`
/// and wires them: the identity client becomes `AuthService`'s token source, `ApiManagerV2`
/// gets its header values and token, `CacheService` its stores and current user.
[[nodiscard]] QCoro::Task<std::unique_ptr<PlatformClients>>
createPlatformClients(QString dataFolder);

/// Hands the backend client its default header values (token, device id, version, build number);
/// called again once the configuration has read the application's version.
void installBackendEnvironment(const PlatformClients &clients);

} // namespace tovra
