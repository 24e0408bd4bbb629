/*
 * Turns reply events into states about one comment at a time, writing to the screen first and to
 * the backend second. Loading and creating run as coroutines that emit through their own emitter
 * and stop touching the state once it is done. Deleting and refreshing work without an emitter:
 * they hold a guarded pointer to the bloc and report back by adding NewReplyEvent. Created replies
 * are tracked by their empty id until UpdateReplyId fills it in, so that empty id is what links
 * the local reply to the backend's answer.
 */
#include "features/community/feed/ui/comments/reply_bloc.h"

#include "core/launch.h"
#include "widgets/navigation/navigation_service_type.h"

#include <algorithm>

namespace tovra::community {

ReplyBloc::ReplyBloc(NavigationServiceType &navigation, std::shared_ptr<CmCommentUseCases> useCases,
                     QObject *parent)
    : CoreBloc(ReplyState{}, parent), m_navigation(navigation), m_useCases(std::move(useCases))
{
    on<GetReplyEvent>([this](GetReplyEvent event, Emitter emit) {
        return load(std::move(event.postId), std::move(event.commentId), std::nullopt, false,
                    std::move(emit));
    });
    on<LoadMoreReply>([this](LoadMoreReply event, Emitter emit) {
        return load(std::move(event.postId), std::move(event.commentId), event.afterTime, true,
                    std::move(emit));
    });
    on<CreateReply>([this](CreateReply event, Emitter emit) {
        return create(std::move(event), std::move(emit));
    });
    onSync<UpdateReplyId>([](const UpdateReplyId &event, const Emitter &emit) {
        ReplyState next = emit.state();
        next.commentId = event.commentId;
        next.replyId = event.replyId;
        next.isUpdate = false;
        // The reply still waiting for its id is the one just created.
        if (next.replies && emit.state().commentId == event.commentId)
            for (CmReply &reply : *next.replies)
                if (reply.id.isEmpty())
                    reply.id = event.replyId;
        emit(next);
    });
    // Works from the list the event carries, not from the state. With replies a, b, c and replyId
    // b, the screen shows a, c at once; when nothing is left the replies become nullopt instead of
    // an empty list. The event keeps the full list, which remove() needs to put the reply back.
    onSync<DeleteReplyEvent>([this](const DeleteReplyEvent &event, const Emitter &emit) {
        QList<CmReply> rest = event.replies;
        rest.removeIf([&](const CmReply &reply) { return reply.id == event.replyId; });
        emit(ReplyState{event.commentId,
                        rest.isEmpty() ? std::nullopt : std::optional<QList<CmReply>>(rest), false,
                        false, std::nullopt});
        launch(this, remove(event));
    });
    on<UpdateReplyEvent>(
        [this](UpdateReplyEvent event, Emitter) { return refresh(std::move(event)); });
    // The loading flag is carried over, so a background result does not end the spinner of a load
    // still under way.
    onSync<NewReplyEvent>([](const NewReplyEvent &event, const Emitter &emit) {
        emit(ReplyState{event.commentId, event.replies, emit.state().showLoading, true,
                        std::nullopt});
    });
    onSync<RemoveCurrentReplyEvent>(
        [](const RemoveCurrentReplyEvent &, const Emitter &emit) { emit(ReplyState{}); });
}

QCoro::Task<> ReplyBloc::load(QString postId, QString commentId, std::optional<qint64> afterTime,
                              bool append, Emitter emit)
{
    QList<CmReply> shown;
    // A further page extends the shown replies only when they belong to the same comment;
    // otherwise, as for a first load, it starts from an empty list.
    if (append && emit.state().commentId == commentId && emit.state().replies)
        shown = *emit.state().replies;
    emit(ReplyState{commentId, shown, true, false, std::nullopt});
    std::shared_ptr<CmCommentUseCases> useCases = m_useCases;
    QList<CmReply> loaded;
    std::exception_ptr error;
    try {
        auto fetching = useCases->getReplies(postId, commentId, afterTime);
        loaded = co_await std::move(fetching);
    } catch (...) {
        error = std::current_exception();
    }
    // The emitter may have finished while the request was out, so it is asked again before
    // anything is emitted.
    if (emit.isDone())
        co_return;
    if (error) {
        // The spinner must not stay: what was shown stays, and the reader may ask again.
        trackError(error);
        emit(ReplyState{commentId, shown, false, false, std::nullopt});
        co_return;
    }
    // The page goes behind what was shown: 10 shown and 5 loaded give 15. An empty page still
    // leaves a list, not nullopt.
    emit(ReplyState{commentId, shown + loaded, false, false, std::nullopt});
}

QCoro::Task<> ReplyBloc::create(CreateReply event, Emitter emit)
{
    QList<CmReply> replies;
    if (emit.state().commentId == event.commentId && emit.state().replies)
        replies = *emit.state().replies;
    // The reply is expected to carry an empty id, which is not enforced here. Both UpdateReplyId
    // and the failure path below find it by that.
    replies.append(event.reply);
    emit(ReplyState{event.commentId, replies, false, false, std::nullopt});
    std::shared_ptr<CmCommentUseCases> useCases = m_useCases;
    NavigationServiceType &navigation = m_navigation;
    QString id;
    std::exception_ptr failure;
    try {
        auto creating = useCases->createReply(event.postId, event.commentId, event.reply);
        id = co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (!emit.isDone())
            add(UpdateReplyId{id, event.commentId});
        co_return;
    }
    // The local reply, still without an id, goes: the backend has none.
    if (!emit.isDone() && emit.state().commentId == event.commentId && emit.state().replies) {
        // The state is read anew, because other events may have changed it during the wait; a list
        // taken before the wait would undo them.
        ReplyState next = emit.state();
        next.replies->removeIf([](const CmReply &reply) { return reply.id.isEmpty(); });
        next.isUpdate = false;
        emit(next);
    }
    navigation.showExceptionDialog(failure);
}

QCoro::Task<> ReplyBloc::remove(DeleteReplyEvent event)
{
    std::shared_ptr<CmCommentUseCases> useCases = m_useCases;
    NavigationServiceType &navigation = m_navigation;
    QPointer<ReplyBloc> self(this);
    std::exception_ptr failure;
    try {
        auto deleting = useCases->deleteReply(event.replyId, event.postId, event.commentId);
        co_await std::move(deleting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // The reply comes back where it was, unless a refresh brought it already.
    if (self && !self->isClosed() && self->state().commentId == event.commentId) {
        // The old position comes from the event's list, which still holds the deleted reply.
        const auto at =
            std::find_if(event.replies.begin(), event.replies.end(),
                         [&](const CmReply &reply) { return reply.id == event.replyId; });
        QList<CmReply> shown = self->state().replies.value_or(QList<CmReply>{});
        const bool present = std::any_of(shown.begin(), shown.end(), [&](const CmReply &reply) {
            return reply.id == event.replyId;
        });
        if (at != event.replies.end() && !present) {
            // The position is capped by the present length: a reply once at index 2 goes to index
            // 0 if the list is empty by now.
            shown.insert(std::min(qsizetype(at - event.replies.begin()), shown.size()), *at);
            self->add(NewReplyEvent{std::move(shown), event.commentId});
        }
    }
    navigation.showExceptionDialog(failure);
}

// Fetches the comments one after another and adds one event for each success, so the state passes
// from comment to comment. A failed fetch is tracked and the next comment still gets its turn; a
// closed bloc ends the whole loop.
QCoro::Task<> ReplyBloc::refresh(UpdateReplyEvent event)
{
    std::shared_ptr<CmCommentUseCases> useCases = m_useCases;
    QPointer<ReplyBloc> self(this);
    for (const QString &commentId : event.commentIds) {
        QList<CmReply> replies;
        try {
            auto fetching = useCases->getReplies(event.postId, commentId);
            replies = co_await std::move(fetching);
        } catch (...) {
            if (self)
                self->trackError(std::current_exception());
            continue;
        }
        if (!self || self->isClosed())
            co_return;
        self->add(NewReplyEvent{std::move(replies), commentId});
    }
}

} // namespace tovra::community
