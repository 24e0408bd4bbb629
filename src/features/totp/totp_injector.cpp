#include "features/totp/totp_injector.h"

#include "core/registry/container.h"

namespace tovra::totp {

Container &totpInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> TotpInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::totp
