#include "features/community/domain/get_my_profile.h"

#include "core/registry/container.h"
#include "core/tracking_service.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_profile_repository.h"

#include <exception>

namespace tovra::community {

QCoro::Task<std::optional<account::CmProfile>> getMyProfileOrNone()
{
    try {
        if (communityInjector().isRegistered<CmProfileRepository>()) {
            const std::optional<account::CmProfile> profile =
                co_await communityInjector().get<CmProfileRepository>().getMyProfile();
            co_return profile;
        }
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace tovra::community
