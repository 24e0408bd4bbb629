#include "features/community/kit/cm_copied_post.h"

#include "features/community/cm_providers.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/ui/bloc/post_reaction_bloc.h"

namespace tovra::community {

market::CopiedPost cmCopiedPost(const CmPost &post)
{
    return {.postId = post.id, .reportCopy = [post](const QString &orderId) {
                CommunityTracking::trackActionCopyTradingSuccess(post.id);
                cmProviders().postReactionBloc().add(CopyTradingEvent{orderId, post});
            }};
}

} // namespace tovra::community
