#include "features/authentication/authentication_injector.h"

#include "core/registry/container.h"

namespace tovra::authentication {

Container &authenticationInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> AuthenticationInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::authentication
