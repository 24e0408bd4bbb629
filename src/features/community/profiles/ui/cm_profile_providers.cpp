/*
 * Creates each state holder on first request through cmLazyHolder and hands out references to the
 * objects held in its members.
 */
#include "features/community/profiles/ui/cm_profile_providers.h"

#include "features/community/community_injector.h"
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"
#include "features/community/profiles/ui/profile/cm_profile_posts_bloc.h"

namespace tovra::community {

// Constructor and destructor are defined here, where the included headers supply the bloc types
// that the header only forward-declares.
CmProfileProviders::CmProfileProviders() = default;
CmProfileProviders::~CmProfileProviders() = default;

CmProfileBloc &CmProfileProviders::profileBloc()
{
    return cmLazyHolder(m_profile);
}

CmProfilePostsBloc &CmProfileProviders::profilePostsBloc()
{
    return cmLazyHolder(m_profilePosts);
}

CmUserFollowCubit &CmProfileProviders::followCubit()
{
    return cmLazyHolder(m_follow);
}

} // namespace tovra::community
