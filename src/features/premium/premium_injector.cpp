#include "features/premium/premium_injector.h"

#include "core/registry/container.h"

namespace tovra::premium {

Container &premiumInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> PremiumInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::premium
