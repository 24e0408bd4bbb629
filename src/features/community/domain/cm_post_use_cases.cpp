/*
 * Forwards post actions to the feed repository, adding the community user's name where the
 * repository call takes one.
 */
#include "features/community/domain/cm_post_use_cases.h"

#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_feed_repository.h"

namespace tovra::community {

QCoro::Task<CmUpdateReactionResponse>
UpdateReactionUseCase::operator()(QString authorId, QString postId, CmReactionType type)
{
    // The two ids change places for the repository. fullName() needs the user information to be
    // set.
    return m_repository->updateReaction(std::move(postId), std::move(authorId), type,
                                        cmUser().fullName());
}

QCoro::Task<> CopyTradingUseCase::operator()(QString postId, QString orderId)
{
    return m_repository->copyTrade(std::move(postId), std::move(orderId), cmUser().fullName());
}

QCoro::Task<CmPost> GetPostDetailUseCase::operator()(QString postId)
{
    return m_repository->getPostDetail(std::move(postId));
}

} // namespace tovra::community
