/*
 * Holds the comments of one post and keeps them in step with a live stream. Listening opens a
 * subscription for a window of comments, and each delivery is either shown at once or held back
 * behind a "new" state until it is fetched. Sending leaves the list alone and waits for the
 * stream, while deleting takes the comment out at once and puts it back if the call fails.
 * Deliveries also tell the reply bloc which reply counts changed and the reaction bloc the new
 * total. Cancelling returns everything to the start for the next post.
 */
#include "features/community/feed/ui/comments/post_comment_bloc.h"

#include "core/launch.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/comments/reply_bloc.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QHash>

#include <algorithm>

namespace tovra::community {

namespace {

// The list must not be empty, since the result of the search is dereferenced. It compares times
// and does not rely on the order of the list.
const CmComment &newestComment(const QList<CmComment> &comments)
{
    return *std::max_element(
        comments.begin(), comments.end(),
        [](const CmComment &a, const CmComment &b) { return a.createdAt < b.createdAt; });
}

} // namespace

PostCommentBloc::PostCommentBloc(NavigationServiceType &navigation, LiveCommentUseCase liveComments,
                                 std::shared_ptr<CmCommentUseCases> useCases,
                                 std::function<QString()> currentUserId, QObject *parent)
    : CoreBloc(CommentState{}, parent)
    , m_navigation(navigation)
    , m_liveComments(std::move(liveComments))
    , m_useCases(std::move(useCases))
    , m_currentUserId(std::move(currentUserId))
{
    onSync<PostCommentListenEvent>(
        [this](const PostCommentListenEvent &event, const Emitter &) { listen(event.post); });
    onSync<NewCommentPostEvent>([](const NewCommentPostEvent &event, const Emitter &emit) {
        emit(CommentState{event.comments, emit.state().isNew});
    });
    // The state gives up its comments while a delivery is held; the list view keeps its items on
    // screen meanwhile.
    onSync<NewMessageEvent>([](const NewMessageEvent &, const Emitter &emit) {
        emit(CommentState{std::nullopt, true});
    });
    onSync<FetchNewCommentEvent>([this](const FetchNewCommentEvent &, const Emitter &emit) {
        // Emptying m_pending as it is read ends the holding, so the next delivery is judged
        // afresh. With nothing held the state has no comments, which the view shows as loading.
        std::optional<QList<CmComment>> held = std::exchange(m_pending, std::nullopt);
        emit(CommentState{std::move(held), false});
    });
    onSync<SendCommentEvent>([this](const SendCommentEvent &event, const Emitter &) {
        launch(this, send(event.comment));
    });
    onSync<DeleteCommentEvent>([this](const DeleteCommentEvent &event, const Emitter &emit) {
        std::optional<CmComment> removed;
        // The comment leaves the list before the call is made, and a copy goes along to restore it
        // on failure. With no comments in the state there is no copy, and a failure only shows the
        // dialog.
        if (const auto &shown = emit.state().comments) {
            QList<CmComment> rest = *shown;
            for (const CmComment &comment : rest)
                if (comment.id == event.commentId && comment.postId == event.postId)
                    removed = comment;
            rest.removeIf([&](const CmComment &comment) {
                return comment.id == event.commentId && comment.postId == event.postId;
            });
            emit(CommentState{std::move(rest), emit.state().isNew});
        }
        launch(this, remove(event.commentId, event.postId, std::move(removed)));
    });
    onSync<CancelListenCommentChange>(
        [this](const CancelListenCommentChange &, const Emitter &emit) {
            m_subscription.cancel();
            // The window and the held delivery belong to the post being left; kept, they would
            // enlarge the next post's first window and hold back its first delivery.
            m_windowSize = kWindowStep;
            m_pending.reset();
            if (m_replies)
                m_replies->add(RemoveCurrentReplyEvent{});
            emit(CommentState{});
        });
}

// Either partner may be null; its events are then skipped.
void PostCommentBloc::setPartners(ReplyBloc *replies, PostReactionBloc *postReaction)
{
    m_replies = replies;
    m_postReaction = postReaction;
}

void PostCommentBloc::listen(const CmPost &post)
{
    // The old subscription ends first, so an earlier post or smaller window cannot deliver into
    // the new one.
    m_subscription.cancel();
    const QString postId = post.id;
    QPointer<PostCommentBloc> self(this);
    // Errors of the stream leave the comments shown as they are.
    m_subscription = m_liveComments(postId, m_windowSize)
                         .listen(
                             [self, postId](const QList<CmComment> &comments) {
                                 // The callbacks hold a guarded pointer because the stream may
                                 // deliver after the bloc is closed or gone.
                                 if (self && !self->isClosed())
                                     self->delivered(comments, postId);
                             },
                             [self](std::exception_ptr error) {
                                 if (self)
                                     self->trackError(error);
                             });
}

void PostCommentBloc::delivered(const QList<CmComment> &comments, const QString &postId)
{
    if (m_pending) {
        // While one delivery is held, a later one simply replaces it, so a fetch shows the latest
        // list and not the one that raised the toast.
        m_pending = comments;
        return;
    }
    const auto &shown = state().comments;
    if (!comments.isEmpty() && shown && !shown->isEmpty()) {
        checkReplies(comments, postId);
        // The lists run oldest first, so the newest comment of each is compared.
        const CmComment &latest = newestComment(comments);
        const bool newer = latest.createdAt > newestComment(*shown).createdAt;
        const QString me = m_currentUserId ? m_currentUserId() : QString();
        // Held back only when the newest comment is later than the one shown, is by someone else,
        // and the delivery has at least one full window step. The user's own comment therefore
        // appears at once, as do edits, removals and changes in a short list.
        if (newer && latest.userId != me && comments.size() >= kWindowStep) {
            add(NewMessageEvent{});
            m_pending = comments;
            return;
        }
    }
    add(NewCommentPostEvent{comments, postId});
    count(comments);
}

// Needs comments in the state, which delivered() has checked. With a:2 and b:0 shown, a delivery
// of a:3, b:0 and c:1 reports only a; c was not shown before, so it has no count to differ from.
void PostCommentBloc::checkReplies(const QList<CmComment> &comments, const QString &postId)
{
    QHash<QString, int> shownCounts;
    for (const CmComment &comment : *state().comments)
        shownCounts.insert(comment.id, comment.replyCount);
    QStringList changed;
    for (const CmComment &comment : comments) {
        const auto it = shownCounts.constFind(comment.id);
        if (it != shownCounts.cend() && *it != comment.replyCount)
            changed.append(comment.id);
    }
    if (!changed.isEmpty() && m_replies)
        m_replies->add(UpdateReplyEvent{changed, postId});
}

void PostCommentBloc::count(const QList<CmComment> &comments)
{
    // Replies count as comments too: three comments with 2, 0 and 1 replies make 6.
    int total = int(comments.size());
    for (const CmComment &comment : comments)
        total += comment.replyCount;
    if (m_postReaction)
        m_postReaction->add(CmUpdateCommentCountEvent{total});
}

QCoro::Task<> PostCommentBloc::send(CmComment comment)
{
    // Copied to locals so that nothing after the wait reads a member of a bloc that may be gone.
    // The exception is kept and shown after the catch block.
    std::shared_ptr<CmCommentUseCases> useCases = m_useCases;
    NavigationServiceType &navigation = m_navigation;
    std::exception_ptr failure;
    try {
        auto sending = useCases->sendComment(std::move(comment));
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing was added locally, so only the reason is left to show.
    if (failure)
        navigation.showExceptionDialog(failure);
}

QCoro::Task<> PostCommentBloc::remove(QString commentId, QString postId,
                                      std::optional<CmComment> shown)
{
    std::shared_ptr<CmCommentUseCases> useCases = m_useCases;
    NavigationServiceType &navigation = m_navigation;
    QPointer<PostCommentBloc> self(this);
    std::exception_ptr failure;
    try {
        auto deleting = useCases->deleteComment(commentId, postId);
        co_await std::move(deleting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // Restoring needs the bloc alive and open, but the reason for the failure is shown in either
    // case.
    if (shown && self && !self->isClosed())
        self->restore(*shown);
    navigation.showExceptionDialog(failure);
}

void PostCommentBloc::restore(const CmComment &comment)
{
    const auto &shown = state().comments;
    // It comes back once: the stream may have brought it already.
    if (!shown || std::any_of(shown->begin(), shown->end(),
                              [&](const CmComment &held) { return held.id == comment.id; }))
        return;
    QList<CmComment> back = *shown;
    // Goes in before the first later comment, keeping the oldest-first order: 30 put back into 10,
    // 20, 40 lands before 40. With no later comment it goes to the end.
    const auto place = std::find_if(back.begin(), back.end(), [&](const CmComment &held) {
        return held.createdAt > comment.createdAt;
    });
    back.insert(place, comment);
    add(NewCommentPostEvent{std::move(back), comment.postId});
}

void PostCommentBloc::loadingComment(const CmPost &post, RefreshController &refreshController)
{
    const auto &shown = state().comments;
    // The window grows only when the list fills it; a shorter list means the stream had no more to
    // give. Listening again then asks for the larger window.
    if (shown && shown->size() >= m_windowSize)
        m_windowSize += kWindowStep;
    m_subscription.cancel();
    add(PostCommentListenEvent{post});
    // Called at once, without waiting for the larger window to be delivered.
    refreshController.loadComplete();
}

} // namespace tovra::community
