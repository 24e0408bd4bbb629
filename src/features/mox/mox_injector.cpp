#include "features/mox/mox_injector.h"

#include "core/registry/container.h"

namespace tovra::mox {

Container &moxInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> MoxInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::mox
