/*
 * Keeps the posts listed on a profile: a first page, later pages appended to it, and deleted posts
 * taken out. Loading runs in coroutines, while deletion is handled synchronously and is fed by the
 * bloc's own subscription to the notification centre, which the destructor ends.
 */
#include "features/community/profiles/ui/profile/cm_profile_posts_bloc.h"

#include "core/notification_center.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/domain/cm_bus_messages.h"
#include "widgets/lists/refresh_controller.h"

#include <QVariantMap>

namespace tovra::community {

CmProfilePostsBloc::CmProfilePostsBloc(CmProfileRepository &repository, QObject *parent)
    : CoreBloc(CmProfilePostsState{}, parent), m_repository(repository)
{
    on<CmGetUserPostsEvent>([this](CmGetUserPostsEvent event, Emitter emit) {
        return onGet(std::move(event), std::move(emit));
    });
    on<CmLoadMorePostsEvent>([this](CmLoadMorePostsEvent event, Emitter emit) {
        return onLoadMore(std::move(event), std::move(emit));
    });
    onSync<CmDeleteProfilePostEvent>(
        [](const CmDeleteProfilePostEvent &event, const Emitter &emit) {
            CmProfilePostsState next = emit.state();
            if (!next.posts || next.posts->isEmpty())
                return;
            next.posts->removeIf([&](const CmPost &post) { return post.id == event.postId; });
            emit(std::move(next));
        });
    NotificationCenter::subscribe(kCmDidDeletePost, this, [this](const QVariant &payload) {
        // A payload of another shape yields an empty id and is ignored.
        const QString postId = payload.toMap().value(kCmDidDeletePostOptionPostId).toString();
        if (!postId.isEmpty())
            add(CmDeleteProfilePostEvent{postId});
    });
}

CmProfilePostsBloc::~CmProfilePostsBloc()
{
    NotificationCenter::unsubscribe(kCmDidDeletePost, this);
}

QCoro::Task<> CmProfilePostsBloc::onGet(CmGetUserPostsEvent event, Emitter emit)
{
    // Without force, a user whose posts are already held is not read again; the profile tab forces
    // it after an unblock.
    if (!event.force && state().userId == event.userId)
        co_return;
    // Copied from the current state, so the old posts and user id stay in place until the page
    // arrives.
    CmProfilePostsState loading = state();
    loading.isLoading = true;
    emit(std::move(loading));
    auto task = m_repository.getPosts(event.userId, std::nullopt);
    QList<CmPost> page = co_await std::move(task);
    emit(CmProfilePostsState{
        .posts = std::move(page), .isLoading = false, .userId = event.userId, .hasMore = true});
}

QCoro::Task<> CmProfilePostsBloc::onLoadMore(CmLoadMorePostsEvent event, Emitter emit)
{
    // The controller may be destroyed together with its widget during the request.
    const QPointer<RefreshController> controller = event.controller;
    try {
        if (state().posts && !state().posts->isEmpty()) {
            // The last post's time is the cursor for the next page; onGet() passes none for the
            // first.
            auto task = m_repository.getPosts(event.userId, state().posts->last().displayedAtUnix);
            const QList<CmPost> page = co_await std::move(task);
            if (!emit.isDone()) {
                // Read after the await, so deletions made meanwhile count: [A, B, C] losing B
                // before page [D] arrives becomes [A, C, D].
                QList<CmPost> posts = emit.state().posts.value_or(QList<CmPost>{});
                posts.append(page);
                emit(CmProfilePostsState{.posts = std::move(posts),
                                         .isLoading = false,
                                         .userId = event.userId,
                                         .hasMore = !page.isEmpty()});
            }
        }
    } catch (...) {
        // The loading must end on failure too; the error is then passed on.
        if (controller)
            controller->loadComplete();
        throw;
    }
    if (controller)
        controller->loadComplete();
}

} // namespace tovra::community
