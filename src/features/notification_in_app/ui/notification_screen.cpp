/*
 * Puts together the notification page and handles its mark-all-as-read button. The tab bar and the
 * tab view share one TabCubit owned by the screen, so a change made through either reaches the
 * other, while both read the lists from the bloc passed in. The button asks for confirmation first
 * and only then sends an event to the bloc for the selected tab. The bloc and the navigation
 * service are held by reference and must outlive the screen.
 */
#include "features/notification_in_app/ui/notification_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/notification_in_app/ui/notification_colors.h"
#include "features/notification_in_app/ui/notification_tab_bar.h"
#include "features/notification_in_app/ui/notification_tab_view.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "features/notification_in_app/ui/tab_cubit.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QIcon>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::notification_in_app {

namespace {

constexpr int kMaarIconSize = 24;

// The confirmation text names the tab concerned. The empty return after the switch is reached only
// by a value outside the enum.
QString maarDescription(NotificationTab tab)
{
    switch (tab) {
    case NotificationTab::all:
        return i18n(QStringLiteral("notification_maar_all"));
    case NotificationTab::transaction:
        return i18n(QStringLiteral("notification_maar_transaction"));
    case NotificationTab::balance:
        return i18n(QStringLiteral("notification_maar_balance"));
    case NotificationTab::community:
        return i18n(QStringLiteral("notification_maar_community"));
    case NotificationTab::other:
        return i18n(QStringLiteral("notification_maar_other"));
    }
    return {};
}

// Runs across the wait for the user's answer, so it takes its arguments by value instead of
// reaching back into the screen. The navigation pointer is used only before the wait; the bloc is
// used after it and is therefore held in a QPointer.
QCoro::Task<> notificationAskMarkAsRead(NavigationServiceType *navigation,
                                        QPointer<NotificationInAppBloc> bloc, NotificationTab tab)
{
    QString title = i18n(QStringLiteral("notification_maar_title"));
    std::optional<QString> description = maarDescription(tab);
    auto asking = navigation->showConfirmDialog(std::move(title), std::move(description));
    const bool confirmed = co_await std::move(asking);
    // The QPointer turns null if the bloc is destroyed while the dialog is open, and the answer is
    // then dropped.
    if (confirmed && bloc)
        bloc->add(MarkAsReadTabEvent{tab});
}

} // namespace

NotificationScreen::NotificationScreen(NotificationInAppBloc &bloc,
                                       NavigationServiceType &navigation, bool openCommunityTab,
                                       QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_navigation(navigation)
{
    setObjectName(QStringLiteral("NotificationScreen"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kNotificationPageBackground);
    setPalette(background);
    // Must exist before the tab bar and the tab view, whose constructors take it by reference and
    // read its state at once.
    m_tabs = new TabCubit(openCommunityTab, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new TovraAppBar({.title = i18n(QStringLiteral("notification_screen_title")),
                                .onBack = [this] { m_navigation.pop(); },
                                .backgroundColor = kNotificationCardBackground},
                               this);
    m_maar = new QToolButton();
    m_maar->setObjectName(QStringLiteral("MaarButton"));
    m_maar->setAutoRaise(true);
    m_maar->setCursor(Qt::PointingHandCursor);
    m_maar->setAccessibleName(i18n(QStringLiteral("notification_maar_title")));
    m_maar->setIcon(QIcon(assetsDir() + QStringLiteral("/notification/ic_mark_as_read.svg")));
    m_maar->setIconSize(QSize(kMaarIconSize, kMaarIconSize));
    connect(m_maar, &QToolButton::clicked, this, &NotificationScreen::confirmMarkAsRead);
    m_appBar->addAction(m_maar);
    column->addWidget(m_appBar);
    m_tabBar = new NotificationTabBar(m_bloc, *m_tabs, this);
    m_tabBar->setAutoFillBackground(true);
    QPalette barBackground = m_tabBar->palette();
    barBackground.setColor(QPalette::Window, kNotificationCardBackground);
    m_tabBar->setPalette(barBackground);
    column->addWidget(m_tabBar);
    m_tabView = new NotificationTabView(m_bloc, *m_tabs, this);
    // The stretch factor gives the pages the height left over by the app bar and the tab bar.
    column->addWidget(m_tabView, 1);
}

void NotificationScreen::push(NotificationInAppBloc &bloc, NavigationServiceType &navigation,
                              bool openCommunityTab)
{
    // Queued before the screen is built, so the request to load does not depend on the page being
    // shown.
    bloc.add(LoadMoreForEmptyTabsEvent{});
    auto pushing = navigation.pushNamedPage(
        new NotificationScreen(bloc, navigation, openCommunityTab), QLatin1String(kRouteName));
    launch(nullptr, std::move(pushing));
}

// The tab is read at the click, so the question and the resulting event concern the same tab even
// if the selection changes while the dialog is open.
void NotificationScreen::confirmMarkAsRead()
{
    launch(this, notificationAskMarkAsRead(&m_navigation, QPointer<NotificationInAppBloc>(&m_bloc),
                                           m_tabs->state().tab));
}

} // namespace tovra::notification_in_app
