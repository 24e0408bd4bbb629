/*
 * Forwards comment and reply actions: the live list comes from the Firestore service, the rest
 * goes to the feed repository. The repository methods are called at once from plain functions that
 * hand back the task, so a failure inside the task reaches whoever awaits it.
 */
#include "features/community/domain/cm_comment_use_cases.h"

#include "features/community/data/cm_firestore_service.h"
#include "features/community/domain/cm_feed_repository.h"

namespace tovra::community {

rx::Stream<QList<CmComment>> LiveCommentUseCase::operator()(const QString &postId, int windowSize)
{
    // The size does not limit the stream, so a caller that wants fewer comments cuts the list
    // itself.
    Q_UNUSED(windowSize);
    return m_service->getCommentListStream(postId);
}

QCoro::Task<> CmCommentUseCases::sendComment(CmComment comment)
{
    return m_repository->addComment(std::move(comment));
}

QCoro::Task<> CmCommentUseCases::deleteComment(QString commentId, QString postId)
{
    return m_repository->deleteComment(std::move(commentId), std::move(postId));
}

QCoro::Task<QList<CmReply>> CmCommentUseCases::getReplies(QString postId, QString commentId,
                                                          std::optional<qint64> afterTime)
{
    return m_repository->getReplies(std::move(postId), std::move(commentId), afterTime);
}

QCoro::Task<QString> CmCommentUseCases::createReply(QString postId, QString commentId,
                                                    CmReply reply)
{
    return m_repository->createReply(std::move(postId), std::move(commentId), std::move(reply));
}

QCoro::Task<> CmCommentUseCases::deleteReply(QString replyId, QString postId, QString commentId)
{
    // Three QString arguments in a row: a swapped pair would still compile.
    return m_repository->deleteReply(std::move(replyId), std::move(postId), std::move(commentId));
}

QCoro::Task<> CmCommentUseCases::report(CmReport report)
{
    return m_repository->reports(std::move(report));
}

} // namespace tovra::community
