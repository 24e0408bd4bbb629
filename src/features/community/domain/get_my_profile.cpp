/*
 * Fetches the signed-in user's profile through the registered repository and converts it to the
 * account record. Every failure ends as none for the caller.
 */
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
            auto task = communityInjector().get<CmProfileRepository>().getMyProfile();
            const std::optional<CmProfile> profile = co_await std::move(task);
            if (!profile)
                co_return std::nullopt;
            // Converted inside the try block, so an exception from toAccount() is recorded like a
            // failed fetch. A profile that is merely absent records nothing.
            const account::CmProfile record = profile->toAccount();
            co_return record;
        }
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace tovra::community
