#include "features/market/market_injector.h"

#include "core/registry/container.h"

namespace tovra::market {

Container &marketInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> MarketInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::market
