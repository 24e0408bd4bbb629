/*
 * Hands the feed's screens one set of long-lived state holders through a file-level pointer. Most
 * accessors fill an owning member at first read and return that same object afterwards, while the
 * user bloc is asked from the community injector at each call. setCmFeedProviders has to run
 * before cmFeedProviders is read.
 */
#include "features/community/feed/ui/cm_feed_providers.h"

#include "features/community/community_injector.h"
#include "features/community/feed/ui/ama/cm_ama_list_bloc.h"
#include "features/community/feed/ui/ama/cm_ama_timer.h"
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/feed/ui/bloc/cm_user_bloc.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "features/community/feed/ui/comments/reply_bloc.h"

namespace tovra::community {

namespace {

CmFeedProviders *s_installed = nullptr;

} // namespace

CmFeedProviders::CmFeedProviders() = default;

CmFeedProviders::~CmFeedProviders()
{
    // An older set that is destroyed late leaves a newer installed one in place.
    if (s_installed == this)
        s_installed = nullptr;
}

CmAmaTimer &CmFeedProviders::amaTimer()
{
    if (!m_amaTimer)
        m_amaTimer = std::make_unique<CmAmaTimer>();
    return *m_amaTimer;
}

CmGlobalFeedBlocRecommendation &CmFeedProviders::recommendationBloc()
{
    return cmLazyHolder(m_recommendation);
}

CmGlobalFeedBlocTimeline &CmFeedProviders::timelineBloc()
{
    return cmLazyHolder(m_timeline);
}

CmGlobalFeedBlocTrend &CmFeedProviders::trendBloc()
{
    return cmLazyHolder(m_trend);
}

CmAmaListBloc &CmFeedProviders::amaListBloc()
{
    return cmLazyHolder(m_amaList);
}

PostReactionBloc &CmFeedProviders::postReactionBloc()
{
    return cmLazyHolder(m_postReaction);
}

PostCommentBloc &CmFeedProviders::postCommentBloc()
{
    // An empty m_comments marks the first read, so the partners are set once. Asking for them here
    // creates both if needed; being declared before m_comments, they are destroyed after it.
    if (!m_comments) {
        cmLazyHolder(m_comments).setPartners(&replyBloc(), &postReactionBloc());
    }
    return *m_comments;
}

ReplyBloc &CmFeedProviders::replyBloc()
{
    return cmLazyHolder(m_replies);
}

CmUserBloc &CmFeedProviders::userBloc()
{
    return communityInjector().get<CmUserBloc>();
}

void setCmFeedProviders(CmFeedProviders *providers)
{
    // The pointer is borrowed; the caller keeps ownership.
    s_installed = providers;
}

CmFeedProviders &cmFeedProviders()
{
    Q_ASSERT(s_installed);
    return *s_installed;
}

} // namespace tovra::community
