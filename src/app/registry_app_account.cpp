/*
 * Answers account questions by looking services up in the registry at each call and holding none
 * between calls. Sign-in state, e-mail and token come from the authentication service, user data
 * and logout from a newly created repository.
 */
#include "app/registry_app_account.h"

#include "core/registry/container.h"
#include "platform/identity/identity_client.h"
#include "platform/repositories/user_repository.h"
#include "platform/services/authentication_service.h"

#include <nlohmann/json.hpp>

namespace tovra {

bool RegistryAppAccount::isSignedIn() const
{
    return locator().get<AuthenticationService>().isSignedIn();
}

std::optional<QString> RegistryAppAccount::currentEmail() const
{
    const auto user = locator().get<AuthenticationService>().currentUser();
    if (!user)
        return std::nullopt;
    return user->email;
}

QCoro::Task<nlohmann::ordered_json> RegistryAppAccount::getUserInfo()
{
    // The repository is a local of the coroutine, so it stays alive until the awaited request has
    // finished.
    const std::unique_ptr<UserRepository> repository = locator().create<UserRepository>();
    co_return co_await repository->getUserInfo();
}

QCoro::Task<> RegistryAppAccount::logOut()
{
    const std::unique_ptr<UserRepository> repository = locator().create<UserRepository>();
    co_await repository->logOut();
}

QCoro::Task<> RegistryAppAccount::refreshIdToken()
{
    IdentityClient &client = locator().get<AuthenticationService>().client();
    // The token's value is not used; awaiting it makes the caller wait for the request and receive
    // its exception if it fails.
    [[maybe_unused]] const QString token = co_await client.idToken(true);
}

} // namespace tovra
