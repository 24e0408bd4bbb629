/*
 * Declares the feed repository that stands between the domain interface and the backend service.
 * Callers work through CmFeedRepository, while this class owns the service and returns its tasks.
 * The service type is only forward declared, which keeps its header out of the files that include
 * this one.
 */
#pragma once

#include "features/community/domain/cm_feed_repository.h"

#include <memory>

namespace tovra::community {

// An incomplete type is enough for the pointer member, as long as the constructor and destructor
// are defined where the full type is known.
class CmBackendService;

/// Forwards every operation to the backend service.
class CmFeedRepositoryImpl final : public CmFeedRepository
{
public:
    explicit CmFeedRepositoryImpl(std::unique_ptr<CmBackendService> backend);
    ~CmFeedRepositoryImpl() override;

    // Default arguments follow the static type of the call, so this default serves only calls made
    // through this class. Keep it in step with the one in the interface.
    [[nodiscard]] QCoro::Task<QList<CmPost>>
    getPostListTimeline(std::optional<qint64> beforeTime = {}) override;
    [[nodiscard]] QCoro::Task<QList<CmPost>>
    getPostListTrend(std::optional<double> beforeScore = {}) override;
    [[nodiscard]] QCoro::Task<QStringList> getPostIdListRecommendation(int page) override;
    [[nodiscard]] QCoro::Task<QList<CmPost>> getPostListRecommendation(QStringList ids) override;
    [[nodiscard]] QCoro::Task<> markPostsAsRead(QStringList ids) override;
    [[nodiscard]] QCoro::Task<CmPost> getPostDetail(QString postId) override;
    [[nodiscard]] QCoro::Task<> deletePost(QString postId) override;
    [[nodiscard]] QCoro::Task<> addComment(CmComment comment) override;
    [[nodiscard]] QCoro::Task<> deleteComment(QString commentId, QString postId) override;
    [[nodiscard]] QCoro::Task<QList<CmReply>>
    getReplies(QString postId, QString commentId, std::optional<qint64> afterTime = {}) override;
    [[nodiscard]] QCoro::Task<QString> createReply(QString postId, QString commentId,
                                                   CmReply reply) override;
    [[nodiscard]] QCoro::Task<> deleteReply(QString replyId, QString postId,
                                            QString commentId) override;
    [[nodiscard]] QCoro::Task<> reports(CmReport report) override;
    [[nodiscard]] QCoro::Task<CmUpdateReactionResponse> updateReaction(QString postId,
                                                                       QString authorId,
                                                                       CmReactionType type,
                                                                       QString fullName) override;
    [[nodiscard]] QCoro::Task<> copyTrade(QString postId, QString orderId,
                                          QString fullName) override;

private:
    // The const pointer fixes the backend for the object's lifetime and makes the repository
    // neither copyable nor movable.
    const std::unique_ptr<CmBackendService> m_backend;
};

} // namespace tovra::community
