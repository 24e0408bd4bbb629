#include "features/saving_product/sv_product_injector.h"

#include "core/registry/container.h"

namespace tovra::saving_product {

Container &svProductInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> SvProductInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::saving_product
