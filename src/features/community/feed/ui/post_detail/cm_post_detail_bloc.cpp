/*
 * Turns a request for a post id into a loading state and then either the post or an error text,
 * and passes a loaded post on to the shared reaction bloc.
 */
#include "features/community/feed/ui/post_detail/cm_post_detail_bloc.h"

#include "core/i18n.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"

namespace tovra::community {

CmPostDetailBloc::CmPostDetailBloc(std::shared_ptr<CmBackendService> backend,
                                   PostReactionBloc *postReaction, QObject *parent)
    : CoreBloc(CmPostDetailLoading{}, parent)
    , m_backend(std::move(backend))
    , m_postReaction(postReaction)
{
    // A newer request takes the place of a running one, which is why load() asks its emitter after
    // the wait whether it still counts.
    on<CmGetPostDetailEvent>(
        [this](CmGetPostDetailEvent event, Emitter emit) {
            return load(std::move(event.postId), std::move(emit));
        },
        EventMode::Restartable);
}

QCoro::Task<> CmPostDetailBloc::load(QString postId, Emitter emit)
{
    if (postId.isEmpty()) {
        emit(CmPostDetailError{i18n(QStringLiteral("cm_post_not_found"))});
        co_return;
    }
    emit(CmPostDetailLoading{});
    // Held by the coroutine itself, so the service outlives the wait even if the bloc goes away.
    std::shared_ptr<CmBackendService> backend = m_backend;
    std::optional<CmPost> post;
    try {
        auto fetching = backend->getPostDetail(postId);
        post = co_await std::move(fetching);
    } catch (...) {
        if (!emit.isDone()) {
            trackError(std::current_exception());
            emit(CmPostDetailError{i18n(QStringLiteral("cm_post_load_failed"))});
        }
        co_return;
    }
    if (emit.isDone())
        co_return;
    emit(CmPostDetailDone{*post});
    // Null once the reaction bloc is destroyed.
    if (m_postReaction)
        m_postReaction->add(CmSetPostDataEvent{*post});
}

} // namespace tovra::community
