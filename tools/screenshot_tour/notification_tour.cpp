/*
 * Saves the notification bell, the notification screen's tabs and the mark-all dialog, using the
 * bloc that the main tab bar holds. The tab bar is opened first and its route stays at the bottom
 * for the whole tour, because the bell and the screen pushed above it work on that bloc by
 * reference. Each later page is pushed over it, and the closing loop takes everything off again.
 * If no bloc is found, the stack is put back and nothing is saved.
 */
#include "notification_tour.h"

#include "features/notification_in_app/ui/in_app_notification_card.h"
#include "features/notification_in_app/ui/notification_screen.h"
#include "features/notification_in_app/ui/notification_tab_bar.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "features/notification_in_app/ui/tab_base.h"
#include "features/notification_in_app/ui/tab_view_base.h"
#include "features/notification_in_app/ui/widgets/notification_bell.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "widgets/navigation/navigation_service.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::tour {

namespace {

using notification_in_app::NotificationScreen;

// Null for an empty stack, where the index would be -1; the cast on the result then gives null
// too.
QWidget *notificationTourTop(NavigationService &navigation)
{
    const int top = navigation.routeCount() - 1;
    return top < 0 ? nullptr : navigation.routeContent(top);
}

/// The bell at the end of a dark strip like the home header's, over an empty page.
QWidget *notificationTourBellStrip(notification_in_app::NotificationInAppBloc &bloc,
                                   NavigationService &navigation)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tourNotificationBell"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("tourNotificationBellStrip"));
    strip->setFixedHeight(72);
    // The rule names the strip by its object name, so the dark ground applies to the strip alone
    // and is not inherited as a style by the bell inside it.
    strip->setStyleSheet(QStringLiteral("#tourNotificationBellStrip { background: #1F2A44; }"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(16, 0, 16, 0);
    // The stretch takes up the free width and pushes the bell to the right end; the one added to
    // the column further down keeps the strip at the top.
    row->addStretch(1);
    row->addWidget(new notification_in_app::NotificationBell(bloc, navigation, {}), 0,
                   Qt::AlignVCenter);
    column->addWidget(strip);
    column->addStretch(1);
    return page;
}

} // namespace

void tourNotifications(NavigationService &navigation, QWidget &window,
                       const std::function<void(QWidget &, const QString &, const QString &)> &save,
                       const std::function<void(int ms)> &settle)
{
    const int before = navigation.routeCount();
    auto tabBarRoute = navigation.pushLink(QStringLiteral("main_tab_bar"));
    settle(800);
    // Looks at index before, where the link's own route lands, and not at the top, which may be a
    // guide opened over the tab bar. The bound check covers a link that pushed nothing.
    auto *tabBar = qobject_cast<screens::MainTabBarView *>(
        before < navigation.routeCount() ? navigation.routeContent(before) : nullptr);
    notification_in_app::NotificationInAppBloc *bloc =
        tabBar ? tabBar->notificationBloc() : nullptr;
    // Leaves the tab bar's route in place and closes what lies over it.
    while (navigation.routeCount() > before + 1)
        navigation.pop();
    if (!bloc) {
        while (navigation.routeCount() > before)
            navigation.pop();
        return;
    }
    settle(1500);
    auto bellPage = navigation.pushPage(notificationTourBellStrip(*bloc, navigation));
    settle(300);
    save(window, QStringLiteral("notification_bell"), QStringLiteral("bell with its unread dot"));
    // The bell's page has done its work and goes before the notification screen opens, so both sit
    // directly over the tab bar.
    navigation.pop();

    NotificationScreen::push(*bloc, navigation, false);
    settle(1500);
    save(window, QLatin1String(NotificationScreen::kRouteName),
         QStringLiteral("all tab, unread cards"));
    if (auto *screen = qobject_cast<NotificationScreen *>(notificationTourTop(navigation))) {
        // The screen has a page for more than one tab, so the search goes by tab and not by
        // position. Only the first card of the All tab is clicked; with no cards the click is
        // skipped and the picture is still saved.
        const auto pages = screen->findChildren<notification_in_app::TabViewBase *>();
        for (auto *page : pages) {
            if (page->tab() == notification_in_app::NotificationTab::all &&
                !page->cards().isEmpty()) {
                page->cards().first()->click();
                break;
            }
        }
        settle(400);
        save(window, QLatin1String(NotificationScreen::kRouteName),
             QStringLiteral("the first card tapped: read and faded"));
        // The chip is picked by index, so a change in the order of the tabs would put another tab
        // under this picture's note.
        screen->tabBar()->chip(3)->click();
        settle(1200);
        save(window, QLatin1String(NotificationScreen::kRouteName),
             QStringLiteral("Cộng đồng tab, chips scrolled to the end"));
        screen->maarButton()->click();
        settle(600);
        save(window, QStringLiteral("notification_maar_dialog"),
             QStringLiteral("mark all as read, Cộng đồng"));
        // Closes the dialog by popping its route instead of pressing one of its buttons.
        navigation.pop();
        settle(300);
    }
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(100);
}

} // namespace tovra::tour
