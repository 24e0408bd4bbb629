/*
 * Holds one set of profile hooks in a function-local static, built empty on first use; configuring
 * replaces the set as a whole.
 */
#include "features/community/profiles/cm_profile_hooks.h"

namespace tovra::community {

namespace {

CommunityProfileHooks &profileHooks()
{
    static CommunityProfileHooks hooks;
    return hooks;
}

} // namespace

void configureCommunityProfiles(CommunityProfileHooks hooks)
{
    profileHooks() = std::move(hooks);
}

const CommunityProfileHooks &communityProfileHooks()
{
    return profileHooks();
}

} // namespace tovra::community
