#pragma once

#include "features/notification_in_app/data/in_app_notification.h"
#include "features/notification_in_app/data/read_data.h"

#include <QList>

#include <array>
#include <optional>
#include <variant>

namespace tovra::notification_in_app {

/// The five tabs of the notification screen, in page order.
enum class NotificationTab : quint8 { all, transaction, balance, community, other };

inline constexpr std::array<NotificationTab, 5> kNotificationTabs{
    NotificationTab::all, NotificationTab::transaction, NotificationTab::balance,
    NotificationTab::community, NotificationTab::other};

/// The tab's page index (0 for `all` … 4 for `other`).
[[nodiscard]] int notificationTabIndex(NotificationTab tab);
/// The tab of a page index; `all` for an index outside 0..4.
[[nodiscard]] NotificationTab notificationTabFromIndex(int index);
/// The type a tab's queries select; none for `all`.
[[nodiscard]] std::optional<NotificationType> notificationTabType(NotificationTab tab);
/// The tab a notification of `type` is listed in besides `all`.
[[nodiscard]] NotificationTab notificationTabOf(NotificationType type);
/// The tab's mark-all-as-read time.
[[nodiscard]] const QDateTime &notificationTabMarkTime(const ReadData &marks, NotificationTab tab);

enum class NotificationLoadState : quint8 { success, loading, failure };

/// `first` followed by the notifications of `second` that `first` does not hold, each id once.
[[nodiscard]] QList<InAppNotification> mergeNotifications(const QList<InAppNotification> &first,
                                                          const QList<InAppNotification> &second);

/// The lists, load states and more flags of the five tabs, and the read marks.
struct NotificationState
{
    ReadData readData = ReadData::empty();
    QList<InAppNotification> all;
    QList<InAppNotification> transaction;
    QList<InAppNotification> balance;
    QList<InAppNotification> community;
    QList<InAppNotification> other;
    NotificationLoadState allState = NotificationLoadState::success;
    NotificationLoadState transactionState = NotificationLoadState::success;
    NotificationLoadState balanceState = NotificationLoadState::success;
    NotificationLoadState communityState = NotificationLoadState::success;
    NotificationLoadState otherState = NotificationLoadState::success;
    bool allHasMore = true;
    bool communityHasMore = true;
    bool transactionHasMore = true;
    bool balanceHasMore = true;
    bool otherHasMore = true;

    [[nodiscard]] const QList<InAppNotification> &list(NotificationTab tab) const;
    [[nodiscard]] NotificationLoadState loadState(NotificationTab tab) const;
    [[nodiscard]] bool hasMore(NotificationTab tab) const;

    /// The state with one tab's list, load state or more flag replaced.
    [[nodiscard]] NotificationState withList(NotificationTab tab,
                                             QList<InAppNotification> notifications) const;
    [[nodiscard]] NotificationState withLoadState(NotificationTab tab,
                                                  NotificationLoadState state) const;
    [[nodiscard]] NotificationState withHasMore(NotificationTab tab, bool hasMore) const;
    [[nodiscard]] NotificationState withReadData(ReadData marks) const;

    /// An unread notification of the last 14 days in the tab's list; the walk stops at the first
    /// notification older than the window.
    [[nodiscard]] bool hasUnreadInOneWeek(NotificationTab tab) const;
    [[nodiscard]] bool transactionHasUnreadInOneWeek() const
    {
        return hasUnreadInOneWeek(NotificationTab::transaction);
    }
    [[nodiscard]] bool balanceHasUnreadInOneWeek() const
    {
        return hasUnreadInOneWeek(NotificationTab::balance);
    }
    [[nodiscard]] bool communityHasUnreadInOneWeek() const
    {
        return hasUnreadInOneWeek(NotificationTab::community);
    }
    [[nodiscard]] bool otherHasUnreadInOneWeek() const
    {
        return hasUnreadInOneWeek(NotificationTab::other);
    }
    /// Any of the four type tabs; the All tab is not consulted.
    [[nodiscard]] bool hasUnreadInOneWeek() const;

    bool operator==(const NotificationState &) const = default;
};

/// The `createdAt` of the list's oldest notification; now when the list is empty.
[[nodiscard]] QDateTime getCreatedAtOfLast(const QList<InAppNotification> &notifications);

struct InitNotificationDataEvent
{};
struct LoadNewerNotificationTabEvent
{
    NotificationTab tab = NotificationTab::all;
};
struct LoadOlderNotificationTabEvent
{
    NotificationTab tab = NotificationTab::all;
};
struct LoadMoreForEmptyTabsEvent
{};
struct MarkAsReadNotificationEvent
{
    InAppNotification notification;
};
struct MarkAsReadTabEvent
{
    NotificationTab tab = NotificationTab::all;
};

using NotificationEvent = std::variant<InitNotificationDataEvent, LoadNewerNotificationTabEvent,
                                       LoadOlderNotificationTabEvent, LoadMoreForEmptyTabsEvent,
                                       MarkAsReadNotificationEvent, MarkAsReadTabEvent>;

} // namespace tovra::notification_in_app
