#include "features/buysell/buy_sell_injector.h"

#include "core/registry/container.h"

namespace tovra::buysell {

Container &buySellInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> BuySellInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::buysell
