/*
 * Keeps the community's long-lived state holders in one object and hands out references to them.
 * Most getters fill an empty slot from the community registry on first use; the AMA timer and the
 * topic filter are built directly, and the user bloc stays in the registry. A file-level pointer
 * names the installed CmProviders, which the free functions at the end set and read.
 */
#include "features/community/cm_providers.h"

#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/ui/ama/cm_ama_list_bloc.h"
#include "features/community/ui/ama/cm_ama_timer.h"
#include "features/community/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/ui/bloc/cm_user_bloc.h"
#include "features/community/ui/bloc/post_reaction_bloc.h"
#include "features/community/ui/comments/post_comment_bloc.h"
#include "features/community/ui/comments/reply_bloc.h"
#include "features/community/ui/create_room/cm_create_room_bloc.h"
#include "features/community/ui/follow/cm_user_follow_cubit.h"
#include "features/community/ui/profile/cm_profile_bloc.h"
#include "features/community/ui/profile/cm_profile_posts_bloc.h"
#include "features/community/ui/room/cm_room_list_bloc.h"
#include "features/community/ui/room/cm_room_topics.h"

namespace tovra::community {

namespace {

// Not owned: whoever installs the object also destroys it.
CmProviders *s_installed = nullptr;

// The slot is filled once and not cleared here, so the returned reference holds until the
// CmProviders object is destroyed.
template<class T> T &lazy(std::unique_ptr<T> &slot)
{
    if (!slot)
        slot = communityInjector().create<T>();
    return *slot;
}

} // namespace

CmProviders::CmProviders() = default;

// Clears the pointer only if it still names this object, so destroying an old instance leaves a
// newer installed one in place.
CmProviders::~CmProviders()
{
    if (s_installed == this)
        s_installed = nullptr;
}

CmAmaTimer &CmProviders::amaTimer()
{
    if (!m_amaTimer)
        m_amaTimer = std::make_unique<CmAmaTimer>();
    return *m_amaTimer;
}

CmGlobalFeedBlocRecommendation &CmProviders::recommendationBloc()
{
    return lazy(m_recommendation);
}

CmGlobalFeedBlocTimeline &CmProviders::timelineBloc()
{
    return lazy(m_timeline);
}

CmGlobalFeedBlocTrend &CmProviders::trendBloc()
{
    return lazy(m_trend);
}

CmAmaListBloc &CmProviders::amaListBloc()
{
    return lazy(m_amaList);
}

PostReactionBloc &CmProviders::postReactionBloc()
{
    return lazy(m_postReaction);
}

PostCommentBloc &CmProviders::postCommentBloc()
{
    if (!m_comments) {
        // Runs only when the bloc is first created. The partners are passed as raw pointers; their
        // slots are declared before m_comments, so they are destroyed after it.
        lazy(m_comments).setPartners(&replyBloc(), &postReactionBloc());
    }
    return *m_comments;
}

ReplyBloc &CmProviders::replyBloc()
{
    return lazy(m_replies);
}

CmProfileBloc &CmProviders::profileBloc()
{
    return lazy(m_profile);
}

CmProfilePostsBloc &CmProviders::profilePostsBloc()
{
    return lazy(m_profilePosts);
}

CmUserBloc &CmProviders::userBloc()
{
    return communityInjector().get<CmUserBloc>();
}

CmUserFollowCubit &CmProviders::followCubit()
{
    return lazy(m_follow);
}

CmRoomListBloc &CmProviders::roomListBloc()
{
    return lazy(m_roomList);
}

CmCreateRoomBloc &CmProviders::createRoomBloc()
{
    return lazy(m_createRoom);
}

CmRoomTopicFilterNotifier &CmProviders::roomTopicFilter()
{
    if (!m_topicFilter)
        m_topicFilter = std::make_unique<CmRoomTopicFilterNotifier>();
    return *m_topicFilter;
}

void CmProviders::resetCreateRoomForm()
{
    // An empty slot means there is no form to clear, so none is created just for the reset.
    if (m_createRoom)
        m_createRoom->reset();
}

void setCmProviders(CmProviders *providers)
{
    s_installed = providers;
}

CmProviders &cmProviders()
{
    // Precondition: setCmProviders has run with a non-null object. Code that may run earlier can
    // test installedCmProviders instead.
    Q_ASSERT(s_installed);
    return *s_installed;
}

CmProviders *installedCmProviders()
{
    return s_installed;
}

} // namespace tovra::community
