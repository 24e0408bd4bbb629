/*
 * Holds one follow state shared by the profile buttons and the follow page: a flag for one profile
 * at a time, two user lists and their loading marks. Changes are made on a copy of the state and
 * pass through emitState(). Taps take effect at once in flag and cache, and the request to the
 * server follows. Checks look in the cache first and give way to any tap made meanwhile.
 * Coroutines that touch the cubit after a wait test a QPointer first, because it may have been
 * deleted.
 */
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"

#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/community/data/cm_profile_repository.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

#include <utility>

namespace tovra::community {

CmUserFollowCubit::CmUserFollowCubit(CmProfileRepository &repository, CacheService &cache,
                                     NavigationServiceType &navigation, QObject *parent)
    : QObject(parent), m_repository(repository), m_cache(cache), m_navigation(navigation)
{}

void CmUserFollowCubit::emitState(CmUserFollowState state)
{
    // An equal state is not announced, so listeners redraw on real changes only.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

// Sets the flag together with the id it belongs to. The id is stored before any signal goes out,
// so a listener sees the matching pair.
void CmUserFollowCubit::answer(const QString &id, bool follows)
{
    // std::exchange returns the previous id. Going from "a" followed to "b" followed leaves the
    // state equal, and emitState() would stay silent, so the signal is sent by hand below.
    const bool anotherId = std::exchange(m_answeredId, id) != id;
    CmUserFollowState next = m_state;
    next.isFollowing = follows;
    if (next == m_state) {
        // The same flag, now for another profile: its button may act on it.
        if (anotherId)
            Q_EMIT stateChanged();
        return;
    }
    emitState(std::move(next));
}

QCoro::Task<> CmUserFollowCubit::onCheckUserFollow(QString id)
{
    const QPointer<CmUserFollowCubit> self(this);
    // A follow or unfollow tapped while the check runs is newer than its answer.
    const quint64 changesBefore = m_followChanges;
    auto cachedTask = m_cache.getCacheUserFollowing(id);
    const std::optional<bool> cached = co_await std::move(cachedTask);
    // If the counter was 4 before the wait and a tap made it 5, this answer is dropped. The
    // counter is not kept per profile, so a tap on another one drops it too.
    if (!self || m_followChanges != changesBefore)
        co_return;
    // A cached false is an answer as well; just a missing entry leads to the server.
    if (cached) {
        answer(id, *cached);
        co_return;
    }
    // Taken before the wait, because the answer is still written to the cache when the cubit is
    // gone by then. The cache service must therefore outlive the cubit.
    CacheService &cache = m_cache;
    auto task = m_repository.checkUserFollowed(id);
    const bool follows = co_await std::move(task);
    // Returns before the save too, or the older answer would overwrite what the tap has put in the
    // cache.
    if (self && m_followChanges != changesBefore)
        co_return;
    if (self)
        answer(id, follows);
    cache.saveCacheUserFollowing(id, follows);
}

void CmUserFollowCubit::onFollow(const QString &id, bool isPage)
{
    setFollowing(id, isPage, true);
}

void CmUserFollowCubit::unFollow(const QString &id, bool isPage)
{
    setFollowing(id, isPage, false);
}

void CmUserFollowCubit::setFollowing(const QString &id, bool isPage, bool follows)
{
    // Counted before anything else, so a check still under way finds its answer outdated as soon
    // as it resumes.
    ++m_followChanges;
    answer(id, follows);
    m_cache.saveCacheUserFollowing(id, follows);
    launch(this, sendFollow(id, isPage, follows));
}

QCoro::Task<> CmUserFollowCubit::sendFollow(QString id, bool isPage, bool follows)
{
    // Fetched up front, since the cubit's members may not be read after the wait.
    NavigationServiceType &navigation = m_navigation;
    std::exception_ptr failure;
    try {
        auto task = follows ? m_repository.follow(id, isPage) : m_repository.unFollow(id, isPage);
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    // The optimistic flag, the cache and the shown count stay; the user learns it failed.
    if (failure)
        navigation.showExceptionDialog(failure);
}

QCoro::Task<> CmUserFollowCubit::onFetchUserFollow(QString id, bool isPage)
{
    const QPointer<CmUserFollowCubit> self(this);
    // The old lists stay in the state while loading; the tabs show no rows during that time. Both
    // end flags are cleared, which also makes loading more possible again after an earlier
    // failure.
    CmUserFollowState loading = m_state;
    loading.isLoading = true;
    loading.hasFollowingLoadMore = false;
    loading.hasFollowerLoadMore = false;
    emitState(std::move(loading));
    try {
        // Both requests are started before the first wait, since a QCoro task runs from its
        // creation, so they overlap.
        auto followings = fetchFirst(List::followings, id, isPage);
        auto followers = fetchFirst(List::followers, id, isPage);
        co_await std::move(followings);
        co_await std::move(followers);
    } catch (...) {
        TrackingService::shared().recordError(std::current_exception());
    }
    if (!self)
        co_return;
    // Starts from the current state, not from the copy made above, because fetchFirst() has stored
    // the two pages in between.
    CmUserFollowState done = m_state;
    done.isLoading = false;
    emitState(std::move(done));
}

QCoro::Task<> CmUserFollowCubit::fetchFirst(List list, QString id, bool isPage)
{
    const QPointer<CmUserFollowCubit> self(this);
    QList<CmUser> page;
    bool failed = false;
    try {
        auto task = list == List::followers ? m_repository.getUserFollower(id, isPage)
                                            : m_repository.getUserFollowing(id, isPage);
        page = co_await std::move(task);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    CmUserFollowState next = m_state;
    // A failure counts as an empty page: it replaces the list with nothing and marks it as ended.
    // The other list is not affected.
    const bool stop = failed || page.isEmpty();
    if (list == List::followers) {
        next.followers = std::move(page);
        next.hasFollowerLoadMore = stop;
    } else {
        next.followings = std::move(page);
        next.hasFollowingLoadMore = stop;
    }
    emitState(std::move(next));
}

QCoro::Task<> CmUserFollowCubit::onFollowerLoadMore(QString id, bool isPage)
{
    return loadMore(List::followers, std::move(id), isPage);
}

QCoro::Task<> CmUserFollowCubit::onFollowingLoadMore(QString id, bool isPage)
{
    return loadMore(List::followings, std::move(id), isPage);
}

QCoro::Task<> CmUserFollowCubit::loadMore(List list, QString id, bool isPage)
{
    const QPointer<CmUserFollowCubit> self(this);
    // This refers into m_state, which may change during the wait, so it is read before that and
    // the cursor is copied.
    const QList<CmUser> &held = list == List::followers ? m_state.followers : m_state.followings;
    QList<CmUser> page;
    // An empty list has no last entry to continue from, so no request is sent and the list is
    // marked as ended.
    bool failed = held.isEmpty();
    if (!failed) {
        // The last id held is the cursor: if the list ends with "u20", the next page is requested
        // from "u20" on.
        const QString cursor = held.last().id;
        try {
            auto task = list == List::followers ? m_repository.getUserFollower(id, isPage, cursor)
                                                : m_repository.getUserFollowing(id, isPage, cursor);
            page = co_await std::move(task);
        } catch (...) {
            failed = true;
        }
    }
    if (!self)
        co_return;
    CmUserFollowState next = m_state;
    bool &stop = list == List::followers ? next.hasFollowerLoadMore : next.hasFollowingLoadMore;
    QList<CmUser> &entries = list == List::followers ? next.followers : next.followings;
    // A failed request ends the list just as an empty page does. The entries already held stay,
    // and the tab offers no more until onFetchUserFollow() runs again.
    if (failed || page.isEmpty()) {
        stop = true;
    } else {
        entries.append(page);
        stop = false;
    }
    emitState(std::move(next));
}

} // namespace tovra::community
