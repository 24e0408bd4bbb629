/*
 * Fills the All list and the four type lists from one notification service. The initial load
 * replaces the lists, newer loads put notifications in front, older loads append pages, and a
 * newer load of All feeds the type tabs too. After a wait the coroutines ask whether their emitter
 * is done before they touch the state, because the bloc may have closed meanwhile. Read marks
 * travel the other way, first into the state and then to the store. Closing ends the bus
 * subscription and wakes the older loads queued at the gate.
 */
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/notification_in_app/data/notification_service.h"

namespace tovra::notification_in_app {

namespace {

// Subscribing and unsubscribing must use the same key, so both take it from here.
const QString kHasNewInAppNotification = QStringLiteral("hasNewInAppNotification");

/// The notifications of each type tab, in the order given.
NotificationState splitIntoTypeTabs(NotificationState state,
                                    const QList<InAppNotification> &notifications, bool prepend)
{
    // One pass per type tab; All is skipped because the callers set that list themselves.
    for (const NotificationTab tab : kNotificationTabs) {
        if (tab == NotificationTab::all)
            continue;
        QList<InAppNotification> ofTab;
        for (const InAppNotification &notification : notifications) {
            if (notificationTabOf(notification.type) == tab)
                ofTab.append(notification);
        }
        // With `prepend`, [b3] and a tab holding [b2, b1] give [b3, b2, b1]. Without it the tab's
        // old list is dropped, so a tab with no matching notification ends up empty.
        state = state.withList(tab, prepend ? mergeNotifications(ofTab, state.list(tab))
                                            : mergeNotifications(ofTab, {}));
    }
    return state;
}

// Relies on the lists being newest first: a list created at 10:05 and 09:40 gives 10:05. An empty
// list falls back to the start of the read marks' window.
QDateTime newerLoadLowerBound(const NotificationState &state, NotificationTab tab)
{
    const QList<InAppNotification> &current = state.list(tab);
    return current.isEmpty() ? state.readData.windowStart : current.first().createdAt;
}

} // namespace

NotificationInAppBloc::NotificationInAppBloc(std::unique_ptr<NotificationService> service,
                                             QObject *parent)
    : CoreBloc(NotificationState{}, parent), m_service(std::move(service))
{
    // The coroutine handlers take the tab and the emitter by value, since they go on after this
    // call has returned. The `onSync` handlers finish within the call and can use references.
    on<InitNotificationDataEvent>(
        [this](InitNotificationDataEvent, Emit emit) { return onInit(std::move(emit)); });
    on<LoadNewerNotificationTabEvent>([this](LoadNewerNotificationTabEvent event, Emit emit) {
        return onLoadNewer(event.tab, std::move(emit));
    });
    on<LoadOlderNotificationTabEvent>([this](LoadOlderNotificationTabEvent event, Emit emit) {
        return onLoadOlder(event.tab, std::move(emit));
    });
    onSync<LoadMoreForEmptyTabsEvent>(
        [this](const LoadMoreForEmptyTabsEvent &, const Emit &) { onLoadMoreForEmptyTabs(); });
    onSync<MarkAsReadNotificationEvent>(
        [this](const MarkAsReadNotificationEvent &event, const Emit &emit) {
            onMarkAsReadNotification(event.notification, emit);
        });
    onSync<MarkAsReadTabEvent>([this](const MarkAsReadTabEvent &event, const Emit &emit) {
        onMarkAsReadTab(event.tab, emit);
    });
    NotificationCenter::subscribe(kHasNewInAppNotification, this, [this](const QVariant &) {
        add(LoadNewerNotificationTabEvent{NotificationTab::all});
    });
}

NotificationInAppBloc::~NotificationInAppBloc()
{
    // The gate and the service are still alive here, so queued loads are woken before either is
    // destroyed.
    close();
}

void NotificationInAppBloc::close()
{
    NotificationCenter::unsubscribe(kHasNewInAppNotification, this);
    CoreBloc::close();
    // Older loads still waiting for their turn end now instead of never.
    m_olderLoads.cancel();
}

QCoro::Task<> NotificationInAppBloc::onInit(Emit emit)
{
    NotificationService &service = *m_service;
    // QCoro tasks start when they are created, so both requests are under way before the first
    // wait.
    auto marksLoad = service.getReadData();
    auto notificationsLoad = service.getFirstNotifications(emit.state().readData.windowStart);
    ReadData marks = co_await std::move(marksLoad);
    const QList<InAppNotification> notifications = co_await std::move(notificationsLoad);
    if (emit.isDone())
        co_return;
    // The state is read again after the waits, so load states emitted meanwhile are kept.
    NotificationState next = emit.state().withReadData(std::move(marks));
    next = next.withList(NotificationTab::all, mergeNotifications(notifications, {}));
    emit(splitIntoTypeTabs(std::move(next), notifications, false));
}

QCoro::Task<> NotificationInAppBloc::onLoadNewer(NotificationTab tab, Emit emit)
{
    // All and the type tabs differ in reach: All also fetches the read marks and spreads the fresh
    // notifications over the type tabs, while a type tab asks for its own type and changes just
    // its own list.
    NotificationService &service = *m_service;
    emit(emit.state().withLoadState(tab, NotificationLoadState::loading));
    // Taken before the waits; the merge below drops an id that another load has added in the
    // meantime.
    const QDateTime after = newerLoadLowerBound(emit.state(), tab);
    std::exception_ptr error;
    try {
        if (tab == NotificationTab::all) {
            auto marksLoad = service.getReadData();
            auto notificationsLoad = service.getFirstNotifications(after);
            ReadData marks = co_await std::move(marksLoad);
            const QList<InAppNotification> fresh = co_await std::move(notificationsLoad);
            if (emit.isDone())
                co_return;
            NotificationState next = emit.state().withReadData(std::move(marks));
            next = next.withList(tab, mergeNotifications(fresh, next.all));
            // The same notifications also go in front of their type tabs, so a bus message needs
            // just the one load of All.
            next = splitIntoTypeTabs(std::move(next), fresh, true);
            emit(next.withLoadState(tab, NotificationLoadState::success));
        } else {
            auto notificationsLoad = service.getFirstNotifications(after, notificationTabType(tab));
            const QList<InAppNotification> fresh = co_await std::move(notificationsLoad);
            if (emit.isDone())
                co_return;
            const NotificationState &current = emit.state();
            emit(current.withList(tab, mergeNotifications(fresh, current.list(tab)))
                     .withLoadState(tab, NotificationLoadState::success));
        }
    } catch (...) {
        error = std::current_exception();
    }
    // A failure after closing is neither shown nor tracked.
    if (!error || emit.isDone())
        co_return;
    emit(emit.state().withLoadState(tab, NotificationLoadState::failure));
    trackError(error);
}

QCoro::Task<> NotificationInAppBloc::onLoadOlder(NotificationTab tab, Emit emit)
{
    // Watches the bloc's lifetime: the gate is a member, so it must not be used once the bloc is
    // gone.
    const QPointer<NotificationInAppBloc> self(this);
    NotificationService &service = *m_service;
    NotificationLoadGate &gate = m_olderLoads;
    // Waits for one of the five places. False means the gate was cancelled, and then no place is
    // held and `leave()` must not be called.
    const bool admitted = co_await gate.enter();
    if (!admitted || emit.isDone())
        co_return;
    emit(emit.state().withLoadState(tab, NotificationLoadState::loading));
    // Read after admission, so a load that queued continues from the list as it stands now and not
    // as it was when the event arrived.
    const QDateTime before = getCreatedAtOfLast(emit.state().list(tab));
    std::exception_ptr error;
    try {
        auto pageLoad =
            service.loadMoreNotifications(before, kOlderPageSize, notificationTabType(tab));
        const QList<InAppNotification> page = co_await std::move(pageLoad);
        if (!emit.isDone()) {
            const NotificationState &current = emit.state();
            // Only an empty page ends the paging, a short one does not. With 45 older
            // notifications the pages hold 20, 20 and 5, and a fourth, empty one clears the flag.
            const NotificationState next =
                page.isEmpty() ? current.withHasMore(tab, false)
                               : current.withList(tab, mergeNotifications(current.list(tab), page));
            emit(next.withLoadState(tab, NotificationLoadState::success));
        }
    } catch (...) {
        // Kept instead of rethrown, so that success and failure both reach `gate.leave()`; a place
        // not given back would block later loads.
        error = std::current_exception();
    }
    if (!self)
        co_return; // the gate went with the holder
    // Resumes the longest waiter inside this call, so that load gets going before a failure of
    // this one is emitted.
    gate.leave();
    if (!error || emit.isDone())
        co_return;
    emit(emit.state().withLoadState(tab, NotificationLoadState::failure));
    trackError(error);
}

void NotificationInAppBloc::onLoadMoreForEmptyTabs()
{
    // Runs once per bloc, even if no tab was empty. Called before the first load has filled the
    // lists, it would find all five empty and use up its single run.
    if (m_isLoadedMoreForEmptyTabs)
        return;
    for (const NotificationTab tab : kNotificationTabs) {
        if (state().list(tab).isEmpty())
            add(LoadOlderNotificationTabEvent{tab});
    }
    m_isLoadedMoreForEmptyTabs = true;
}

void NotificationInAppBloc::onMarkAsReadNotification(const InAppNotification &notification,
                                                     const Emit &emit)
{
    // Adds to the marks of the current state, so ids marked earlier are kept.
    const ReadData marks = emit.state().readData.addReadId(notification.id);
    emit(emit.state().withReadData(marks));
    writeReadData(marks);
}

void NotificationInAppBloc::onMarkAsReadTab(NotificationTab tab, const Emit &emit)
{
    const NotificationState &current = emit.state();
    const QList<InAppNotification> &notifications = current.list(tab);
    // Nothing to do when the tab was marked after its newest notification arrived: a mark at 10:00
    // covers one from 09:30. A mark at exactly the same time does not count, and the tab is marked
    // again.
    if (notifications.isEmpty() ||
        notificationTabMarkTime(current.readData, tab) > notifications.first().createdAt)
        return;
    const QDateTime now = clock().now().toLocalTime();
    ReadData::Changes changes;
    switch (tab) {
    case NotificationTab::all:
        changes.maarTime = now;
        // A new All time also clears the ids that were marked one by one; the type tabs do not set
        // them.
        changes.readIds = QStringList();
        break;
    case NotificationTab::transaction:
        changes.maarTimeTransaction = now;
        break;
    case NotificationTab::balance:
        changes.maarTimeBalance = now;
        break;
    case NotificationTab::community:
        changes.maarTimeCommunity = now;
        break;
    case NotificationTab::other:
        changes.maarTimeOther = now;
        break;
    }
    const ReadData marks = current.readData.copyWith(std::move(changes));
    // The state changes before the store is written, so the screen does not wait for the write.
    emit(current.withReadData(marks));
    writeReadData(marks);
}

void NotificationInAppBloc::writeReadData(const ReadData &marks)
{
    // Not waited for; the next load of the All tab brings the stored marks back.
    launch(this, m_service->setReadData(marks));
}

} // namespace tovra::notification_in_app
