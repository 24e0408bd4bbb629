#include "features/trading/trading_injector.h"

#include "core/registry/container.h"

namespace tovra::trading {

Container &tradingInjector()
{
    return locator();
}

QCoro::Task<> TradingInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::trading
