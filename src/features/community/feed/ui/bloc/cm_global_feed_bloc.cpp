/*
 * Turns feed events into list states for three feeds that page differently: by the last post's
 * display time, by its rank score, or through a queue of recommended ids. The base class registers
 * the handlers and translates bus messages into events, while subclasses supply the page loads.
 * Two of them go through showFirstPage and appendPage; the recommendation feed runs its own
 * coroutines because it needs two requests per page. A load awaits, stops if its emitter is done,
 * then sets m_hasMore, emits and settles the refresh controller, whose footer state is chosen from
 * m_hasMore.
 */
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/domain/cm_feed_repository.h"
#include "widgets/lists/refresh_controller.h"

#include <QVariantMap>

#include <stdexcept>

namespace tovra::community {

namespace {

/// The text under `key` of a map payload, or none.
std::optional<QString> feedPayloadText(const QVariant &payload, const QString &key)
{
    // A payload that is not a map converts to an empty one, so it ends as none rather than as an
    // error.
    const QVariantMap map = payload.toMap();
    const auto it = map.constFind(key);
    if (it == map.constEnd())
        return std::nullopt;
    return it->toString();
}

} // namespace

// The refresh controller is a child of this object, which deletes it, so the raw pointer stays
// valid as long as the bloc.
CmGlobalFeedBlocBase::CmGlobalFeedBlocBase(std::shared_ptr<CmFeedRepository> repository,
                                           QObject *parent)
    : CoreBloc(CmGlobalFeedState{}, parent)
    , m_repository(std::move(repository))
    , m_refreshController(new RefreshController(this))
{
    on<CmGetFeedPostsEvent>([this](CmGetFeedPostsEvent event,
                                   Emitter emit) { return loadFirstPage(event, std::move(emit)); },
                            EventMode::Restartable);
    // Each further page is asked for from the end of the held list, so two loads running side by
    // side would request the same page and append it twice.
    on<CmLoadMoreFeedPostsEvent>(
        [this](CmLoadMoreFeedPostsEvent, Emitter emit) { return loadNextPage(std::move(emit)); },
        EventMode::Sequential);
    // The base addAtTop does nothing, so a feed that does not override it ignores new posts.
    onSync<CmAddNewPostAtTopEvent>([this](const CmAddNewPostAtTopEvent &event,
                                          const Emitter &emit) { addAtTop(event, emit); });
    // A state is emitted only when something was removed; an id the feed does not hold changes
    // nothing.
    onSync<CmDeletePostEvent>([](const CmDeletePostEvent &event, const Emitter &emit) {
        QList<CmPost> kept = emit.state().posts;
        if (kept.removeIf([&](const CmPost &post) { return post.id == event.postId; }) > 0)
            emit(emit.state().copyWith(std::move(kept)));
    });
    // One block can remove several posts, even the whole list; the status is kept, so a loaded
    // feed may become empty without a new request.
    onSync<CmBlockUserPostsEvent>([](const CmBlockUserPostsEvent &event, const Emitter &emit) {
        QList<CmPost> kept = emit.state().posts;
        if (kept.removeIf([&](const CmPost &post) { return post.author.userId == event.userId; }) >
            0)
            emit(emit.state().copyWith(std::move(kept)));
    });
    subscribeToBus();
}

CmGlobalFeedBlocBase::~CmGlobalFeedBlocBase()
{
    // During destruction a virtual call goes no further down than this class, so an override of
    // close() in a subclass would not run here.
    close();
}

// Unsubscribing comes first so that no bus message adds an event to a closed bloc. The destructor
// calls this again after an explicit close. Keys subscribed in subscribeToBus need their
// counterpart here.
void CmGlobalFeedBlocBase::close()
{
    NotificationCenter::unsubscribe(kCmDidDeletePost, this);
    NotificationCenter::unsubscribe(kCmDidBlockUser, this);
    NotificationCenter::unsubscribe(kCmDidUnblockUser, this);
    CoreBloc::close();
}

void CmGlobalFeedBlocBase::subscribeToBus()
{
    NotificationCenter::subscribe(kCmDidDeletePost, this, [this](const QVariant &payload) {
        if (const auto id = feedPayloadText(payload, kCmDidDeletePostOptionPostId))
            add(CmDeletePostEvent{*id});
    });
    NotificationCenter::subscribe(kCmDidBlockUser, this, [this](const QVariant &payload) {
        if (const auto uid = feedPayloadText(payload, kCmDidBlockUserOptionUid))
            add(CmBlockUserPostsEvent{*uid});
    });
    // Blocking dropped the user's posts from the list, so they can only come back through a full
    // reload. The id is checked for presence and otherwise not used.
    NotificationCenter::subscribe(kCmDidUnblockUser, this, [this](const QVariant &payload) {
        if (feedPayloadText(payload, kCmDidUnblockUserOptionUid))
            add(CmGetFeedPostsEvent{true});
    });
}

void CmGlobalFeedBlocBase::finishRefresh()
{
    // A first page can also load without a running refresh, for example after an unblock; the
    // controller is then left alone.
    if (m_refreshController->isRefresh())
        m_refreshController->refreshCompleted(true);
}

void CmGlobalFeedBlocBase::finishLoadMore()
{
    if (!m_refreshController->isLoading())
        return;
    // An empty last page leaves the list as it was, so no new state tells the list to stop
    // asking: the footer itself refuses further loads until the next refresh.
    if (m_hasMore)
        m_refreshController->loadComplete();
    else
        m_refreshController->loadNoData();
}

// `load` is taken by value, so the coroutine itself keeps the callable and the repository it
// captured alive across the await.
QCoro::Task<> CmGlobalFeedBlocBase::showFirstPage(bool refresh, PageLoader load, Emitter emit)
{
    if (refresh)
        emit(CmGlobalFeedState{});
    std::exception_ptr error;
    QList<CmPost> posts;
    try {
        auto loading = load({});
        posts = co_await std::move(loading);
    } catch (...) {
        error = std::current_exception();
    }
    // Checked before the error as well, so the failure of a run that may no longer emit is not
    // recorded.
    if (emit.isDone())
        co_return;
    if (error)
        trackError(error);
    else {
        m_hasMore = !posts.isEmpty();
        emit(emit.state().copyWith(std::move(posts), LoadStatus::success));
    }
    finishRefresh();
}

QCoro::Task<> CmGlobalFeedBlocBase::appendPage(PageLoader load, Emitter emit)
{
    const QList<CmPost> held = emit.state().posts;
    std::exception_ptr error;
    QList<CmPost> page;
    try {
        auto loading = load(held);
        page = co_await std::move(loading);
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    if (error)
        trackError(error);
    else {
        // Any non-empty page, however short, leaves the feed open; the end is found only by a
        // request that returns nothing. The flag must be set before finishLoadMore reads it. After
        // a failure it keeps its old value, so a feed that was open can be asked again.
        m_hasMore = !page.isEmpty();
        emit(emit.state().copyWith(held + page));
    }
    finishLoadMore();
}

// Timeline

QCoro::Task<> CmGlobalFeedBlocTimeline::loadFirstPage(CmGetFeedPostsEvent event, Emitter emit)
{
    return showFirstPage(
        event.refresh,
        [repository = m_repository](const QList<CmPost> &) {
            return repository->getPostListTimeline();
        },
        std::move(emit));
}

QCoro::Task<> CmGlobalFeedBlocTimeline::loadNextPage(Emitter emit)
{
    return appendPage(
        [repository = m_repository](const QList<CmPost> &held) {
            // constLast() needs a non-empty list. The throw happens inside appendPage's try block,
            // so it is recorded like a failed request and the footer is still released.
            if (held.isEmpty())
                throw std::out_of_range("timeline: no last post to page from");
            return repository->getPostListTimeline(held.constLast().displayedAtUnix);
        },
        std::move(emit));
}

void CmGlobalFeedBlocTimeline::addAtTop(const CmAddNewPostAtTopEvent &event, const Emitter &emit)
{
    // The tab's own load may have brought the new post already: it shows once, at the top.
    QList<CmPost> posts{event.post};
    // The other posts keep their order: adding B to A, B, C gives B, A, C.
    for (const CmPost &held : emit.state().posts) {
        if (held.id != event.post.id)
            posts.append(held);
    }
    emit(emit.state().copyWith(std::move(posts)));
}

// Trend

QCoro::Task<> CmGlobalFeedBlocTrend::loadFirstPage(CmGetFeedPostsEvent event, Emitter emit)
{
    return showFirstPage(
        event.refresh,
        [repository = m_repository](const QList<CmPost> &) {
            return repository->getPostListTrend();
        },
        std::move(emit));
}

QCoro::Task<> CmGlobalFeedBlocTrend::loadNextPage(Emitter emit)
{
    // Nothing to page from: no request, and no failure either.
    if (emit.state().posts.isEmpty()) {
        finishLoadMore();
        co_return;
    }
    // The co_return above makes this function a coroutine, so the task has to be awaited here and
    // cannot simply be returned as in the timeline feed.
    auto appending = appendPage(
        [repository = m_repository](const QList<CmPost> &held) {
            return repository->getPostListTrend(held.constLast().edgeRankScore);
        },
        std::move(emit));
    co_await std::move(appending);
}

// Recommendation

void IdQueue::fill(const QStringList &ids)
{
    // Replaces whatever ids were left; the last take is not touched.
    m_ids.assign(ids.begin(), ids.end());
}

QStringList IdQueue::take()
{
    const int n = size();
    if (n == 0)
        return {};
    // Avoids a short final take: 25 ids go out as 10 and then 15, 20 as 10 and 10, and 19 all at
    // once.
    const int count = n < 2 * kSize ? n : kSize;
    QStringList taken;
    for (int i = 0; i < count; ++i) {
        taken.append(std::move(m_ids.front()));
        m_ids.pop_front();
    }
    m_lastTaken = taken;
    return taken;
}

QCoro::Task<> CmGlobalFeedBlocRecommendation::loadFirstPage(CmGetFeedPostsEvent event, Emitter emit)
{
    if (event.refresh)
        emit(CmGlobalFeedState{});
    // The local copy keeps the repository alive across both awaits.
    const std::shared_ptr<CmFeedRepository> repository = m_repository;
    std::exception_ptr error;
    QList<CmPost> posts;
    QStringList taken;
    try {
        auto readingIds = repository->getPostIdListRecommendation(0);
        const QStringList ids = co_await std::move(readingIds);
        // Without this check between the two requests, a replaced run would overwrite the queue
        // that its successor fills.
        if (emit.isDone())
            co_return;
        m_idQueue.fill(ids);
        taken = m_idQueue.take();
        if (!taken.isEmpty()) {
            auto loading = repository->getPostListRecommendation(taken);
            posts = co_await std::move(loading);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    if (error)
        trackError(error);
    else {
        // Judged by the ids taken, not by the posts returned: a take whose posts all come back
        // missing does not end the feed.
        m_hasMore = !taken.isEmpty();
        emit(emit.state().copyWith(std::move(posts), LoadStatus::success));
    }
    finishRefresh();
}

QCoro::Task<> CmGlobalFeedBlocRecommendation::loadNextPage(Emitter emit)
{
    const QList<CmPost> held = emit.state().posts;
    const std::shared_ptr<CmFeedRepository> repository = m_repository;
    std::exception_ptr error;
    try {
        // The posts of the previous take count as read once the user asks for more.
        launch(this, repository->markPostsAsRead(m_idQueue.lastTaken()));
        // take() overwrites lastTaken(), so the read mark has to be launched before this line.
        QStringList taken = m_idQueue.take();
        // A new page of ids is requested only once the queue has run dry; until then each load
        // needs just the posts request.
        if (taken.isEmpty()) {
            ++m_page;
            auto readingIds = repository->getPostIdListRecommendation(m_page);
            const QStringList ids = co_await std::move(readingIds);
            if (emit.isDone())
                co_return;
            m_idQueue.fill(ids);
            taken = m_idQueue.take();
        }
        if (!taken.isEmpty()) {
            auto loading = repository->getPostListRecommendation(taken);
            const QList<CmPost> page = co_await std::move(loading);
            if (emit.isDone())
                co_return;
            emit(emit.state().copyWith(held + page));
        }
        // Reached only when nothing threw, so a failure leaves the flag as it was.
        m_hasMore = !taken.isEmpty();
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    if (error)
        trackError(error);
    finishLoadMore();
}

} // namespace tovra::community
