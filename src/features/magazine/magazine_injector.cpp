#include "features/magazine/magazine_injector.h"

#include "core/registry/container.h"

namespace tovra::magazine {

Container &magazineInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> MagazineInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::magazine
