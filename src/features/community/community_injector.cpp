#include "features/community/community_injector.h"

#include "core/registry/container.h"

namespace tovra::community {

Container &communityInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> CommunityInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::community
