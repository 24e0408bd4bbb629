/*
 * Builds a CopiedPost whose callback holds its own copy of the post, so it can run after the
 * caller's post is gone, and finds the reaction bloc only when it fires.
 */
#include "features/community/feed/kit/cm_copied_post.h"

#include "features/community/domain/community_tracking.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"

namespace tovra::community {

market::CopiedPost cmCopiedPost(const CmPost &post)
{
    return {.postId = post.id, .reportCopy = [post](const QString &orderId) {
                CommunityTracking::trackActionCopyTradingSuccess(post.id);
                cmFeedProviders().postReactionBloc().add(CopyTradingEvent{orderId, post});
            }};
}

} // namespace tovra::community
