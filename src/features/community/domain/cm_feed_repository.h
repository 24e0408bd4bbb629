/*
 * Declares the abstract interface through which the use cases reach posts, comments and replies,
 * so that they depend on no particular backend. Its operations are pure virtual and return QCoro
 * tasks, so results and failures arrive when the task is awaited. Parameters are taken by value,
 * which lets callers move them in.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/community/data/cm_comment_records.h"
#include "features/community/data/cm_post.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

namespace tovra::community {

/// The community's posts, comments and replies, whatever serves them.
class CmFeedRepository
{
public:
    // Virtual, so deleting an implementation through this type runs its own destructor.
    virtual ~CmFeedRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<CmPost>>
    getPostListTimeline(std::optional<qint64> beforeTime = {}) = 0;
    // The cursor is a score here, not a time as in the timeline.
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>>
    getPostListTrend(std::optional<double> beforeScore = {}) = 0;
    // Gives ids, not posts; getPostListRecommendation takes a list of ids and returns the posts.
    [[nodiscard]] virtual QCoro::Task<QStringList> getPostIdListRecommendation(int page) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>> getPostListRecommendation(QStringList ids) = 0;
    [[nodiscard]] virtual QCoro::Task<> markPostsAsRead(QStringList ids) = 0;
    [[nodiscard]] virtual QCoro::Task<CmPost> getPostDetail(QString postId) = 0;
    [[nodiscard]] virtual QCoro::Task<> deletePost(QString postId) = 0;
    [[nodiscard]] virtual QCoro::Task<> addComment(CmComment comment) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteComment(QString commentId, QString postId) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmReply>>
    getReplies(QString postId, QString commentId, std::optional<qint64> afterTime = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QString> createReply(QString postId, QString commentId,
                                                           CmReply reply) = 0;
    /// Note the order: the reply id first.
    [[nodiscard]] virtual QCoro::Task<> deleteReply(QString replyId, QString postId,
                                                    QString commentId) = 0;
    [[nodiscard]] virtual QCoro::Task<> reports(CmReport report) = 0;
    // Post id before author id, the reverse of UpdateReactionUseCase's call operator; both are
    // QString, so a swap would compile.
    [[nodiscard]] virtual QCoro::Task<CmUpdateReactionResponse>
    updateReaction(QString postId, QString authorId, CmReactionType type, QString fullName) = 0;
    [[nodiscard]] virtual QCoro::Task<> copyTrade(QString postId, QString orderId,
                                                  QString fullName) = 0;
};

PerRequest registryKind(const CmFeedRepository *);

} // namespace tovra::community
