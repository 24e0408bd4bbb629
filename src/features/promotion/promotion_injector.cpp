#include "features/promotion/promotion_injector.h"

#include "core/registry/container.h"

namespace tovra::promotion {

Container &promotionInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> PromotionInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::promotion
