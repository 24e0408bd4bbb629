#pragma once

#include "features/notification_in_app/ui/state/notification_state.h"

#include <QList>
#include <QWidget>

namespace tovra {
class RefreshController;
class ScrollPage;
class SmartRefresher;
} // namespace tovra

namespace tovra::notification_in_app {

class InAppNotificationCard;
class NotificationInAppBloc;

/// The page of one tab: its notifications as cards (or the empty indicator) in a list with pull
/// to refresh, and pull up for older pages while the tab has more. A tap on an unread card marks
/// it read. The page stays alive while out of view.
class TabViewBase final : public QWidget
{
    Q_OBJECT

public:
    TabViewBase(NotificationInAppBloc &bloc, NotificationTab tab, QWidget *parent = nullptr);
    ~TabViewBase() override;

    [[nodiscard]] NotificationTab tab() const { return m_tab; }
    [[nodiscard]] const QList<InAppNotificationCard *> &cards() const { return m_cards; }
    [[nodiscard]] RefreshController &refreshController() const { return *m_refresh; }
    [[nodiscard]] SmartRefresher *refresher() const { return m_refresher; }

private:
    void render();
    void rebuildCards();
    void endRefreshWhenDone();

    NotificationInAppBloc &m_bloc;
    NotificationTab m_tab;
    RefreshController *m_refresh = nullptr;
    ScrollPage *m_list = nullptr;
    SmartRefresher *m_refresher = nullptr;
    QList<InAppNotification> m_shown;
    bool m_built = false;
    QList<InAppNotificationCard *> m_cards;
};

} // namespace tovra::notification_in_app
