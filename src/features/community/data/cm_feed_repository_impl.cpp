/*
 * Plain pass-through from the feed repository interface to the backend service the object owns.
 * The forwarding methods are ordinary functions, not coroutines: each returns the task the backend
 * made, so results and failures reach the awaiting caller unchanged and no state is kept between
 * calls. By-value texts, lists and records are moved onward, which leaves nothing to read from a
 * parameter after the call.
 */
#include "features/community/data/cm_feed_repository_impl.h"

#include "features/community/data/cm_backend_service.h"

namespace tovra::community {

// Takes sole ownership of the backend. It must not be null, because the methods dereference it
// without a check.
CmFeedRepositoryImpl::CmFeedRepositoryImpl(std::unique_ptr<CmBackendService> backend)
    : m_backend(std::move(backend))
{}

// Defaulted here, where the service header is included, because destroying the unique_ptr needs
// the complete CmBackendService type.
CmFeedRepositoryImpl::~CmFeedRepositoryImpl() = default;

QCoro::Task<QList<CmPost>>
CmFeedRepositoryImpl::getPostListTimeline(std::optional<qint64> beforeTime)
{
    // An empty optional is handed on as it is; no default time is put in its place.
    return m_backend->getPostListTimeline(beforeTime);
}

QCoro::Task<QList<CmPost>> CmFeedRepositoryImpl::getPostListTrend(std::optional<double> beforeScore)
{
    // The bound here is a score, not a time as in the timeline.
    return m_backend->getPostListTrend(beforeScore);
}

QCoro::Task<QStringList> CmFeedRepositoryImpl::getPostIdListRecommendation(int page)
{
    return m_backend->getPostIdListRecommendation(page);
}

QCoro::Task<QList<CmPost>> CmFeedRepositoryImpl::getPostListRecommendation(QStringList ids)
{
    // The ids come from the caller; this class does not chain the call to
    // getPostIdListRecommendation itself.
    return m_backend->getPostListRecommendation(std::move(ids));
}

QCoro::Task<> CmFeedRepositoryImpl::markPostsAsRead(QStringList ids)
{
    return m_backend->markPostsAsRead(std::move(ids));
}

QCoro::Task<CmPost> CmFeedRepositoryImpl::getPostDetail(QString postId)
{
    return m_backend->getPostDetail(std::move(postId));
}

QCoro::Task<> CmFeedRepositoryImpl::deletePost(QString postId)
{
    return m_backend->deletePost(std::move(postId));
}

QCoro::Task<> CmFeedRepositoryImpl::addComment(CmComment comment)
{
    return m_backend->addComment(std::move(comment));
}

QCoro::Task<> CmFeedRepositoryImpl::deleteComment(QString commentId, QString postId)
{
    return m_backend->deleteComment(std::move(commentId), std::move(postId));
}

QCoro::Task<QList<CmReply>> CmFeedRepositoryImpl::getReplies(QString postId, QString commentId,
                                                             std::optional<qint64> afterTime)
{
    return m_backend->getReply(std::move(postId), std::move(commentId), afterTime);
}

QCoro::Task<QString> CmFeedRepositoryImpl::createReply(QString postId, QString commentId,
                                                       CmReply reply)
{
    return m_backend->createReply(std::move(postId), std::move(commentId), std::move(reply));
}

QCoro::Task<> CmFeedRepositoryImpl::deleteReply(QString replyId, QString postId, QString commentId)
{
    // The order changes here: the reply id comes first in this method but last in the backend
    // call. All three are QString, so the compiler would not catch a swap.
    return m_backend->deleteReply(std::move(postId), std::move(commentId), std::move(replyId));
}

QCoro::Task<> CmFeedRepositoryImpl::reports(CmReport report)
{
    return m_backend->reports(std::move(report));
}

QCoro::Task<CmUpdateReactionResponse> CmFeedRepositoryImpl::updateReaction(QString postId,
                                                                           QString authorId,
                                                                           CmReactionType type,
                                                                           QString fullName)
{
    return m_backend->updateReaction(std::move(postId), std::move(authorId), type,
                                     std::move(fullName));
}

QCoro::Task<> CmFeedRepositoryImpl::copyTrade(QString postId, QString orderId, QString fullName)
{
    return m_backend->copyTrade(std::move(postId), std::move(orderId), std::move(fullName));
}

} // namespace tovra::community
