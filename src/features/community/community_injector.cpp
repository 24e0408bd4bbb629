#include "features/community/community_injector.h"

#include "core/registry/container.h"
#include "features/community/data/cm_profile_repository.h"

namespace tovra::community {

Container &communityInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> CommunityInjector::initDI()
{
    container().registerLazySingleton<CmProfileRepository>(
        [] { return std::make_unique<CmProfileRepository>(); });
    co_await container().allReady();
}

} // namespace tovra::community
