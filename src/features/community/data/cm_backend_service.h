/*
 * Declares the coroutine interface through which the community feature reads and changes posts,
 * comments, replies, reports and reactions, with a separate reader for the AMA carousel. Callers
 * await tasks on the abstract class, and the final class overrides them with the real requests.
 * The timeline and trend feeds continue from an optional cursor, whereas recommendations take two
 * steps: one call gives ids for a page number, and another turns a list of ids into posts.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/community/data/cm_carousel_ama.h"
#include "features/community/data/cm_comment_records.h"
#include "features/community/data/cm_post.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

namespace tovra::community {

/// The backend's community area for posts, comments, replies, reports and reactions. Backend
/// errors reach the caller; the list readers skip (and record) an item that does not read.
class CmBackendService
{
public:
    virtual ~CmBackendService() = default;

    // The cursor is an integer time here but a fractional score for the trend list, so the two are
    // not interchangeable. Leaving it out passes no bound.
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>>
    getPostListTimeline(std::optional<qint64> beforeTime = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>>
    getPostListTrend(std::optional<double> beforeScore = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> getPostIdListRecommendation(int page) = 0;
    // Arguments are taken by value because a coroutine can suspend and outlive the caller's
    // temporaries; a reference parameter could dangle by the time it is read.
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>> getPostListRecommendation(QStringList ids) = 0;
    [[nodiscard]] virtual QCoro::Task<> markPostsAsRead(QStringList ids) = 0;
    [[nodiscard]] virtual QCoro::Task<CmPost> getPostDetail(QString postId) = 0;
    [[nodiscard]] virtual QCoro::Task<> deletePost(QString postId) = 0;
    // The target post travels inside the record as `postId`, which `CmComment::toJson` leaves out
    // of its map.
    [[nodiscard]] virtual QCoro::Task<> addComment(CmComment comment) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteComment(QString commentId, QString postId) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmReply>>
    getReply(QString postId, QString commentId, std::optional<qint64> afterTime = {}) = 0;
    /// The new reply's id.
    [[nodiscard]] virtual QCoro::Task<QString> createReply(QString postId, QString commentId,
                                                           CmReply reply) = 0;
    [[nodiscard]] virtual QCoro::Task<> deleteReply(QString postId, QString commentId,
                                                    QString replyId) = 0;
    // `CmReport::toMap` chooses which ids to write from the report's type, so set the type
    // together with the matching ids.
    [[nodiscard]] virtual QCoro::Task<> reports(CmReport report) = 0;
    /// `fullName` is the community user's name as it is sent ("Người dùng" for none).
    [[nodiscard]] virtual QCoro::Task<CmUpdateReactionResponse>
    updateReaction(QString postId, QString authorId, CmReactionType type, QString fullName) = 0;
    [[nodiscard]] virtual QCoro::Task<> copyTrade(QString postId, QString orderId,
                                                  QString fullName) = 0;
};

// The pointer serves to select this overload by type, and argument-dependent lookup finds it in
// this namespace.
PerRequest registryKind(const CmBackendService *);

/// Over `ApiManagerV2` at the backend address + "community/".
class CmBackendServiceImpl final : public CmBackendService
{
public:
    CmBackendServiceImpl();

    // Default arguments follow the static type of the object, not the override that runs, so these
    // must stay equal to the base class's defaults.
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
    getReply(QString postId, QString commentId, std::optional<qint64> afterTime = {}) override;
    [[nodiscard]] QCoro::Task<QString> createReply(QString postId, QString commentId,
                                                   CmReply reply) override;
    [[nodiscard]] QCoro::Task<> deleteReply(QString postId, QString commentId,
                                            QString replyId) override;
    [[nodiscard]] QCoro::Task<> reports(CmReport report) override;
    [[nodiscard]] QCoro::Task<CmUpdateReactionResponse> updateReaction(QString postId,
                                                                       QString authorId,
                                                                       CmReactionType type,
                                                                       QString fullName) override;
    [[nodiscard]] QCoro::Task<> copyTrade(QString postId, QString orderId,
                                          QString fullName) override;

private:
    QString m_baseUrl;
};

/// The AMA carousel list: GET "posts/ama".
class CmFeedService
{
public:
    CmFeedService();
    virtual ~CmFeedService() = default;

    // Not pure, unlike the methods of the backend interface: this class carries its own
    // implementation and can still be overridden.
    [[nodiscard]] virtual QCoro::Task<QList<CmCarouselAma>> getCarouselAmaList();

private:
    QString m_baseUrl;
};

// `CmFeedService` does not derive from `CmBackendService`, so the earlier overload would not
// accept its pointer.
PerRequest registryKind(const CmFeedService *);

} // namespace tovra::community
