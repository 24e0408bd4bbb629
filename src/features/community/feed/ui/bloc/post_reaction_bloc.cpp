#include "features/community/feed/ui/bloc/post_reaction_bloc.h"

#include "core/launch.h"
#include "core/tracking_service.h"

#include <QVariantMap>

namespace tovra::community {

PostReactionBloc::PostReactionBloc(UpdateReactionUseCase updateReaction,
                                   CopyTradingUseCase copyTrading,
                                   GetPostDetailUseCase getPostDetail, QObject *parent)
    : CoreBloc(PostReactionState{}, parent)
    , m_updateReaction(std::move(updateReaction))
    , m_copyTrading(std::move(copyTrading))
    , m_getPostDetail(std::move(getPostDetail))
{
    onSync<CmPostDetailReactionEvent>(
        [this](const CmPostDetailReactionEvent &event, const Emitter &) { debounce(event); });
    on<CmSettledReactionEvent>(
        [this](CmSettledReactionEvent event, Emitter emit) {
            return react(std::move(event.choice), std::move(emit));
        },
        EventMode::Sequential);
    onSync<CmSetPostDataEvent>([](const CmSetPostDataEvent &event, const Emitter &emit) {
        emit(PostReactionState{event.post});
    });
    onSync<CmUpdateCommentCountEvent>(
        [](const CmUpdateCommentCountEvent &event, const Emitter &emit) {
            if (const auto &post = emit.state().post)
                emit(PostReactionState{post->copyWith({.commentCount = event.count})});
        });
    onSync<CopyTradingEvent>(
        [this](const CopyTradingEvent &event, const Emitter &emit) { copyTrade(event, emit); });
}

void PostReactionBloc::debounce(const CmPostDetailReactionEvent &event)
{
    const QString postId = event.post.id;
    m_pending[postId] = clock().singleShot(kQuietPeriod, [this, event] {
        m_pending.erase(event.post.id);
        add(CmSettledReactionEvent{event});
    });
}

CmPost PostReactionBloc::optimisticPost(const CmPostDetailReactionEvent &event)
{
    const CmReactionType old = event.post.currentReaction;
    const CmReactionType target = event.target;
    const CmReactionType touched = target == CmReactionType::none ? old : target;
    CmReactionCount counts = event.post.reactionCount;
    if (old != CmReactionType::none)
        counts = counts.withCount(old, counts.count(old) - 1);
    if (target != CmReactionType::none)
        counts = counts.withCount(target, counts.count(target) + 1);
    return event.post.copyWith({.currentReaction = touched, .reactionCount = counts});
}

QCoro::Task<> PostReactionBloc::react(CmPostDetailReactionEvent event, Emitter emit)
{
    // A control keeps the post it was built with; the copy held here may be newer (a live
    // comment count, an earlier reaction), so the choice starts from that.
    if (const std::optional<CmPost> &held = emit.state().post; held && held->id == event.post.id)
        event.post = *held;
    if (event.target == event.post.currentReaction)
        co_return;
    const CmPost optimistic = optimisticPost(event);
    emit(PostReactionState{optimistic});

    // Taking a reaction back names the reaction being taken back.
    const CmReactionType touched = optimistic.currentReaction;
    std::exception_ptr error;
    CmUpdateReactionResponse answer;
    try {
        auto sending = m_updateReaction(event.post.author.userId, event.post.id, touched);
        answer = co_await std::move(sending);
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    if (error) {
        // The optimistic counters stay until the post is read again.
        emit(PostReactionState{optimisticPost(event)});
        trackError(error);
        co_return;
    }
    const std::optional<CmPost> &held = emit.state().post;
    if (!held)
        co_return;
    // A late answer must not land on another post that reached the state since.
    if (held->id == event.post.id)
        emit(PostReactionState{held->copyWith({.currentReaction = answer.currentUserReaction,
                                               .reactionCount = answer.reactionCounter})});
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("action_give_post_reaction"),
        QVariantMap{{QStringLiteral("type"), enumText(event.target)},
                    {QStringLiteral("post_id"), event.post.id}});
}

void PostReactionBloc::copyTrade(const CopyTradingEvent &event, const Emitter &emit)
{
    CmPost copy = event.post.copyWith();
    Q_ASSERT(copy.data && copy.data->transaction);
    // The record is shared by every holder of this post, so all of them show the new count.
    if (copy.data && copy.data->transaction)
        ++copy.data->transaction->copyTradingCount;
    emit(PostReactionState{copy});
    launch(this, m_copyTrading(event.post.id, event.orderId));
}

} // namespace tovra::community
