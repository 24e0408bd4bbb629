#include "features/ekyc/ekyc_injector.h"

#include "core/registry/container.h"

namespace tovra::ekyc {

Container &ekycInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> EkycInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::ekyc
