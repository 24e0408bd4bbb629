/*
 * Implements the tab-indexed view of the notification state. A table of member pointers leads from
 * a tab to its list, load state and more flag, so readers and `with…` methods share one lookup
 * instead of a switch each. The `with…` methods copy the state, change one field and return the
 * copy, which leaves the state they were called on untouched. Merging and the unread check both
 * depend on lists that run from newest to oldest; nothing here sorts them.
 */
#include "features/notification_in_app/ui/state/notification_state.h"

#include "core/clock.h"

#include <QSet>

namespace tovra::notification_in_app {

namespace {

/// Where each tab keeps its list, load state and more flag.
struct NotificationTabFields
{
    // Pointers to members, not to data: they are applied to whichever state is being read or
    // changed.
    QList<InAppNotification> NotificationState::*list;
    NotificationLoadState NotificationState::*loadState;
    bool NotificationState::*hasMore;
};

const NotificationTabFields &notificationTabFields(NotificationTab tab)
{
    // The rows must stand in the order of the enumerators, because the tab's number is the index:
    // `community` is 3 and takes the fourth row. A new tab needs a row here and an entry in
    // `kNotificationTabs`.
    static const std::array<NotificationTabFields, 5> fields{{
        {&NotificationState::all, &NotificationState::allState, &NotificationState::allHasMore},
        {&NotificationState::transaction, &NotificationState::transactionState,
         &NotificationState::transactionHasMore},
        {&NotificationState::balance, &NotificationState::balanceState,
         &NotificationState::balanceHasMore},
        {&NotificationState::community, &NotificationState::communityState,
         &NotificationState::communityHasMore},
        {&NotificationState::other, &NotificationState::otherState,
         &NotificationState::otherHasMore},
    }};
    return fields[std::size_t(notificationTabIndex(tab))];
}

} // namespace

int notificationTabIndex(NotificationTab tab)
{
    return int(tab);
}

NotificationTab notificationTabFromIndex(int index)
{
    // 3 gives `community`, while -1 and 5 both give `all`, so the array is not read out of bounds.
    if (index < 0 || index >= int(kNotificationTabs.size()))
        return NotificationTab::all;
    return kNotificationTabs[std::size_t(index)];
}

std::optional<NotificationType> notificationTabType(NotificationTab tab)
{
    switch (tab) {
    case NotificationTab::all:
        // No type means that an older load for All is not narrowed to one.
        return std::nullopt;
    case NotificationTab::transaction:
        return NotificationType::transaction;
    case NotificationTab::balance:
        return NotificationType::balance;
    case NotificationTab::community:
        return NotificationType::community;
    case NotificationTab::other:
        return NotificationType::other;
    }
    // Reached only by a value that is not one of the enumerators.
    return std::nullopt;
}

NotificationTab notificationTabOf(NotificationType type)
{
    switch (type) {
    case NotificationType::community:
        return NotificationTab::community;
    case NotificationType::transaction:
        return NotificationTab::transaction;
    case NotificationType::balance:
        return NotificationTab::balance;
    case NotificationType::other:
        return NotificationTab::other;
    }
    // A value outside the enumerators is listed under `other` instead of being lost.
    return NotificationTab::other;
}

// Returns a reference into `marks`, so it must not outlive them.
const QDateTime &notificationTabMarkTime(const ReadData &marks, NotificationTab tab)
{
    switch (tab) {
    case NotificationTab::all:
        return marks.maarTime;
    case NotificationTab::transaction:
        return marks.maarTimeTransaction;
    case NotificationTab::balance:
        return marks.maarTimeBalance;
    case NotificationTab::community:
        return marks.maarTimeCommunity;
    case NotificationTab::other:
        return marks.maarTimeOther;
    }
    return marks.maarTime;
}

QList<InAppNotification> mergeNotifications(const QList<InAppNotification> &first,
                                            const QList<InAppNotification> &second)
{
    // A newer load's lower bound may be the newest notification itself (times are kept to the
    // millisecond, the store to the microsecond), so the same id can come back.
    QList<InAppNotification> merged;
    merged.reserve(first.size() + second.size());
    // Ids seen in either list. [c, b] and [b, a] give [c, b, a], and the copy of b from `first` is
    // the one kept. Repeats within one list go too, which is why callers also merge with an empty
    // second list. The order is just that of the arguments, so the newer list has to be passed
    // first.
    QSet<QString> seen;
    for (const auto *part : {&first, &second}) {
        for (const InAppNotification &notification : *part) {
            if (seen.contains(notification.id))
                continue;
            seen.insert(notification.id);
            merged.append(notification);
        }
    }
    return merged;
}

// The reference is into this state and is valid only as long as the state is.
const QList<InAppNotification> &NotificationState::list(NotificationTab tab) const
{
    return this->*notificationTabFields(tab).list;
}

NotificationLoadState NotificationState::loadState(NotificationTab tab) const
{
    return this->*notificationTabFields(tab).loadState;
}

bool NotificationState::hasMore(NotificationTab tab) const
{
    return this->*notificationTabFields(tab).hasMore;
}

NotificationState NotificationState::withList(NotificationTab tab,
                                              QList<InAppNotification> notifications) const
{
    // Qt's lists are implicitly shared, so this copies no notifications; the other tabs' lists
    // stay shared between both states.
    NotificationState next = *this;
    next.*notificationTabFields(tab).list = std::move(notifications);
    return next;
}

NotificationState NotificationState::withLoadState(NotificationTab tab,
                                                   NotificationLoadState state) const
{
    NotificationState next = *this;
    next.*notificationTabFields(tab).loadState = state;
    return next;
}

NotificationState NotificationState::withHasMore(NotificationTab tab, bool more) const
{
    NotificationState next = *this;
    next.*notificationTabFields(tab).hasMore = more;
    return next;
}

NotificationState NotificationState::withReadData(ReadData marks) const
{
    NotificationState next = *this;
    next.readData = std::move(marks);
    return next;
}

bool NotificationState::hasUnreadInOneWeek(NotificationTab tab) const
{
    for (const InAppNotification &notification : list(tab)) {
        // The list is newest first, so everything after this one is older still. With a window
        // from 1 March, an unread notification of 3 March gives true, and one of 27 February ends
        // the walk with false. One created exactly at the start still counts.
        if (notification.createdAt < readData.windowStart)
            return false;
        if (!readData.checkReadStatus(notification))
            return true;
    }
    return false;
}

bool NotificationState::hasUnreadInOneWeek() const
{
    return transactionHasUnreadInOneWeek() || balanceHasUnreadInOneWeek() ||
           communityHasUnreadInOneWeek() || otherHasUnreadInOneWeek();
}

QDateTime getCreatedAtOfLast(const QList<InAppNotification> &notifications)
{
    // With an empty list the first older load starts from the present and so reaches the newest
    // notifications.
    return notifications.isEmpty() ? clock().now().toLocalTime() : notifications.last().createdAt;
}

} // namespace tovra::notification_in_app
