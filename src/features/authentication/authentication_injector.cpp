#include "features/authentication/authentication_injector.h"

#include "core/registry/container.h"
#include "features/authentication/navigation/login_navigator_impl.h"

namespace tovra::authentication {

Container &authenticationInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> AuthenticationInjector::initDI()
{
    container().registerLazySingleton<LoginNavigator>(
        [] { return std::make_unique<LoginNavigatorImpl>(locator().get<NavigationServiceType>()); });
    co_await container().allReady();
}

} // namespace tovra::authentication
