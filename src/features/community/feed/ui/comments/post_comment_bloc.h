#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/data/cm_comment_records.h"
#include "features/community/data/cm_post.h"
#include "features/community/domain/cm_comment_use_cases.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace tovra {
class NavigationServiceType;
class RefreshController;
} // namespace tovra

namespace tovra::community {

class PostReactionBloc;
class ReplyBloc;

/// The comments of the open post detail; none while they load. `isNew`: newer comments wait
/// behind the toast, and the list keeps what it showed.
struct CommentState
{
    std::optional<QList<CmComment>> comments;
    bool isNew = false;

    bool operator==(const CommentState &) const = default;
};

struct PostCommentListenEvent
{
    CmPost post;
};
struct SendCommentEvent
{
    CmComment comment;
};
struct NewCommentPostEvent
{
    QList<CmComment> comments;
    QString postId;
};
struct CancelListenCommentChange
{};
struct DeleteCommentEvent
{
    QString commentId;
    QString postId;
};
struct NewMessageEvent
{};
struct FetchNewCommentEvent
{};

using PostCommentEvent = std::variant<PostCommentListenEvent, SendCommentEvent, NewCommentPostEvent,
                                      CancelListenCommentChange, DeleteCommentEvent,
                                      NewMessageEvent, FetchNewCommentEvent>;

/// One for the application, serving the post detail that is open. It follows the post's
/// comments live; while 10 or more are shown, a newer comment of someone else waits behind the
/// toast so the reader's place does not jump. A sent comment shows when the live stream brings
/// it; a deleted one goes at once and comes back when the deletion fails. A failed write shows
/// why.
class PostCommentBloc final : public CoreBloc<PostCommentEvent, CommentState>
{
    Q_OBJECT

public:
    static constexpr int kWindowStep = 10;

    PostCommentBloc(NavigationServiceType &navigation, LiveCommentUseCase liveComments,
                    std::shared_ptr<CmCommentUseCases> useCases,
                    std::function<QString()> currentUserId, QObject *parent = nullptr);

    /// The holders this one keeps in step: replies to refresh, the post's comment count.
    void setPartners(ReplyBloc *replies, PostReactionBloc *postReaction);
    /// A pull-up under the comments: a wider window when it is full, then listens again.
    void loadingComment(const CmPost &post, RefreshController &refreshController);

    [[nodiscard]] int windowSize() const { return m_windowSize; }
    [[nodiscard]] bool holdsBackComments() const { return m_pending.has_value(); }

private:
    void listen(const CmPost &post);
    void delivered(const QList<CmComment> &comments, const QString &postId);
    void checkReplies(const QList<CmComment> &comments, const QString &postId);
    void count(const QList<CmComment> &comments);
    [[nodiscard]] QCoro::Task<> send(CmComment comment);
    /// `shown`: the comment as the list showed it, put back when the deletion fails.
    [[nodiscard]] QCoro::Task<> remove(QString commentId, QString postId,
                                       std::optional<CmComment> shown);
    void restore(const CmComment &comment);

    NavigationServiceType &m_navigation;

    LiveCommentUseCase m_liveComments;
    std::shared_ptr<CmCommentUseCases> m_useCases;
    std::function<QString()> m_currentUserId;
    int m_windowSize = kWindowStep;
    std::optional<QList<CmComment>> m_pending;
    rx::Subscription m_subscription;
    QPointer<ReplyBloc> m_replies;
    QPointer<PostReactionBloc> m_postReaction;
};

PerRequest registryKind(const PostCommentBloc *);

} // namespace tovra::community
