#include "features/watch_list_v2/watch_list_v2_injector.h"

#include "core/registry/container.h"

namespace tovra::watch_list_v2 {

Container &watchListV2Injector()
{
    static Container container;
    return container;
}

QCoro::Task<> WatchListV2Injector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::watch_list_v2
