/*
 * Creates the feature's container on first use; initDI() completes once that container reports
 * itself ready.
 */
#include "features/watch_list/watch_list_inject.h"

#include "core/registry/container.h"

namespace tovra::watch_list {

Container &watchListInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> WatchListInject::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::watch_list
