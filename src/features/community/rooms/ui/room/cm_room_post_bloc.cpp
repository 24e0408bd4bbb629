/*
 * Holds one room's pinned AMAs and ordinary posts as a state that event handlers copy, change and
 * emit again. A load reads the AMAs first and then a page of posts without them; loading more
 * reads the page before the last held post. Both use one fetch helper that tracks and shows a
 * failed read itself, so the loaders write lists after a success alone. Deletions come in through
 * the notification center and become ordinary events.
 */
#include "features/community/rooms/ui/room/cm_room_post_bloc.h"

#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/domain/cm_bus_messages.h"

#include <QVariantMap>

#include <algorithm>

namespace tovra::community {

namespace {

CmPostState roomPostsWithType(CmPostState state, CmPostStateType type)
{
    state.type = type;
    return state;
}

// Gives nullopt both for a post without data and for data without an AMA part, so callers need one
// check.
std::optional<QDateTime> roomAmaStart(const CmPost &post)
{
    if (post.data && post.data->ama)
        return post.data->ama->startTime;
    return std::nullopt;
}

/// The room's posts before `before`, leaving out `excluded`; none when the holder is done or the
/// read failed, which shows as a failure.
QCoro::Task<std::optional<QList<CmPost>>>
fetchRoomPosts(CmRoomPostBloc &bloc, CmRoomPostBloc::Emitter emit,
               std::shared_ptr<CmRoomRepository> repository, QString roomId,
               std::optional<qint64> before, QStringList excluded)
{
    // The exception is kept instead of handled in the catch, so that the holder's end is checked
    // first: a read that fails after that is neither tracked nor emitted.
    std::exception_ptr error;
    QList<CmPost> page;
    try {
        auto task = repository->getPostList(roomId, before, excluded);
        page = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return std::nullopt;
    if (error) {
        bloc.trackError(error);
        // Changes the type alone, so a failed later page leaves the posts already loaded in the
        // state.
        emit(roomPostsWithType(emit.state(), CmPostStateType::failure));
        co_return std::nullopt;
    }
    co_return page;
}

} // namespace

CmRoomPostBloc::CmRoomPostBloc(CmRoom room, std::shared_ptr<CmRoomRepository> repository,
                               QObject *parent)
    : CoreBloc(CmPostState{.room = std::move(room)}, parent), m_repository(std::move(repository))
{
    on<CmGetPostsEvent>([this](CmGetPostsEvent, Emitter emit) { return load(std::move(emit)); });
    on<CmLoadMoreRoomPostsEvent>(
        [this](CmLoadMoreRoomPostsEvent, Emitter emit) { return loadMore(std::move(emit)); });
    onSync<CmRemovePostEvent>([](const CmRemovePostEvent &event, const Emitter &emit) {
        CmPostState next = emit.state();
        // Before anything is loaded a deletion emits nothing; a success with empty lists would
        // make the tab say that the room has no posts.
        if (next.posts.isEmpty() && next.amas.isEmpty())
            return;
        const auto other = [&](const CmPost &post) { return post.id == event.postId; };
        next.posts.removeIf(other);
        next.amas.removeIf(other);
        emit(roomPostsWithType(std::move(next), CmPostStateType::success));
    });
    onSync<CmNotifyAmaLiveStatusEvent>(
        [](const CmNotifyAmaLiveStatusEvent &event, const Emitter &emit) {
            CmPostState next = emit.state();
            if (event.live) {
                next.liveAmaIds.insert(event.postId);
            } else {
                // An AMA that ended loses its live mark and its pinned place together; the
                // ordinary posts are left as they are.
                next.liveAmaIds.remove(event.postId);
                next.amas.removeIf([&](const CmPost &post) { return post.id == event.postId; });
            }
            emit(roomPostsWithType(std::move(next), CmPostStateType::success));
        });
    // A message without a post id is ignored. The subscription is keyed by this object, the same
    // key that close() uses to end it.
    NotificationCenter::subscribe(kCmDidDeletePost, this, [this](const QVariant &payload) {
        const QVariantMap map = payload.toMap();
        if (map.contains(kCmDidDeletePostOptionPostId))
            add(CmRemovePostEvent{map.value(kCmDidDeletePostOptionPostId).toString()});
    });
}

CmRoomPostBloc::~CmRoomPostBloc()
{
    close();
}

void CmRoomPostBloc::close()
{
    NotificationCenter::unsubscribe(kCmDidDeletePost, this);
    CoreBloc::close();
}

QList<CmPost> CmRoomPostBloc::shownPosts(const CmPostState &state)
{
    QList<CmPost> amas = state.amas;
    // Without AMA data a post sorts before the others, keeping its place among its kind.
    std::stable_sort(amas.begin(), amas.end(), [](const CmPost &a, const CmPost &b) {
        // The sort is stable: starts of 10:00 (a), 09:00 (b) and 09:00 (c) come out as b, c, a.
        return roomAmaStart(a).value_or(QDateTime()) < roomAmaStart(b).value_or(QDateTime());
    });
    return amas + state.posts;
}

QCoro::Task<> CmRoomPostBloc::load(Emitter emit)
{
    emit(roomPostsWithType(emit.state(), CmPostStateType::loading));
    // The local copy keeps the repository alive while the coroutine is suspended.
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    const QString roomId = emit.state().room.id;
    QList<CmPost> amas;
    try {
        auto task = repository->getAmaPostList(roomId);
        amas = co_await std::move(task);
    } catch (...) {
        // The posts load without their pinned AMAs.
        TrackingService::shared().recordError(std::current_exception());
    }
    // Pinned AMAs are left out of the page so they don't show twice. If the AMA read failed, this
    // list is empty and nothing is left out.
    QStringList excluded;
    for (const CmPost &ama : amas)
        excluded.append(ama.id);
    auto fetching = fetchRoomPosts(*this, emit, repository, roomId, std::nullopt, excluded);
    std::optional<QList<CmPost>> posts = co_await std::move(fetching);
    if (!posts)
        co_return;
    CmPostState next = emit.state();
    next.amas = std::move(amas);
    next.posts = std::move(*posts);
    // A first page doesn't tell whether older posts exist; an empty page in loadMore() does.
    next.hasMore = true;
    next.liveAmaIds.clear();
    emit(roomPostsWithType(std::move(next), CmPostStateType::success));
}

QCoro::Task<> CmRoomPostBloc::loadMore(Emitter emit)
{
    // Without a post there is no time to page from, and last() needs a non-empty list.
    if (emit.state().posts.isEmpty()) {
        emit(roomPostsWithType(emit.state(), CmPostStateType::success));
        co_return;
    }
    emit(roomPostsWithType(emit.state(), CmPostStateType::loading));
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    const QString roomId = emit.state().room.id;
    // The last post's displayed time is the cursor: posts displayed at 300, 200 and 100 ask for
    // those before 100.
    const qint64 before = emit.state().posts.last().displayedAtUnix;
    auto fetching = fetchRoomPosts(*this, emit, repository, roomId, before, {});
    const std::optional<QList<CmPost>> page = co_await std::move(fetching);
    if (!page)
        co_return;
    // Read again after the wait, so a post removed meanwhile isn't brought back by an older copy.
    CmPostState next = emit.state();
    // A short page still counts as more to come; it takes one further, empty read to end the
    // paging.
    next.hasMore = !page->isEmpty();
    next.posts += *page;
    emit(roomPostsWithType(std::move(next), CmPostStateType::success));
}

} // namespace tovra::community
