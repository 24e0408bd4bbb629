#pragma once

#include <QWidget>

class QToolButton;

namespace tovra {
class NavigationServiceType;
class TovraAppBar;
} // namespace tovra

namespace tovra::notification_in_app {

class NotificationInAppBloc;
class NotificationTabBar;
class NotificationTabView;
class TabCubit;

/// The notification centre: the app bar with mark-all-as-read, the tab chips and the five
/// pages. Lists and marks belong to the main screen's holder, so reopening shows what was
/// loaded before.
class NotificationScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr char kRouteName[] = "notification-screen";

    NotificationScreen(NotificationInAppBloc &bloc, NavigationServiceType &navigation,
                       bool openCommunityTab, QWidget *parent = nullptr);

    /// Fills the empty tabs (the first time only) and pushes the screen on the navigator.
    static void push(NotificationInAppBloc &bloc, NavigationServiceType &navigation,
                     bool openCommunityTab);

    [[nodiscard]] TabCubit &tabs() const { return *m_tabs; }
    [[nodiscard]] TovraAppBar *appBar() const { return m_appBar; }
    [[nodiscard]] QToolButton *maarButton() const { return m_maar; }
    [[nodiscard]] NotificationTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] NotificationTabView *tabView() const { return m_tabView; }

private:
    void confirmMarkAsRead();

    NotificationInAppBloc &m_bloc;
    NavigationServiceType &m_navigation;
    TabCubit *m_tabs = nullptr;
    TovraAppBar *m_appBar = nullptr;
    QToolButton *m_maar = nullptr;
    NotificationTabBar *m_tabBar = nullptr;
    NotificationTabView *m_tabView = nullptr;
};

} // namespace tovra::notification_in_app
