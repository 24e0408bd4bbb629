/*
 * Goes from the VIP dashboard to the plan page and on to the confirmation by pressing the pages'
 * own buttons. After the first picture, each step casts the top route's content to the screen it
 * expects, so if that screen didn't open, its pictures are skipped. At the end the stack is popped
 * back to its starting depth, however far the walk got.
 */
#include "premium_tour.h"

#include "features/premium/ui/current_plan_screen.h"
#include "features/vip_dashboard/ui/vip_dashboard_screen.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_launch.h"

#include <QScrollBar>

namespace tovra::tour {

namespace {

QWidget *premiumTourTop(NavigationService &navigation)
{
    // With 3 routes the top index is 2; an empty stack gives -1 and so null, which qobject_cast
    // passes through.
    const int top = navigation.routeCount() - 1;
    return top < 0 ? nullptr : navigation.routeContent(top);
}

} // namespace

void tourPremium(NavigationService &navigation, QWidget &window,
                 const std::function<void(QWidget &, const QString &, const QString &)> &save,
                 const std::function<void(int ms)> &settle)
{
    const int before = navigation.routeCount();
    launchRoute(nullptr, navigation.pushLink(QStringLiteral("/vip_dashboard")));
    settle(800);
    save(window, QStringLiteral("/vip_dashboard"), QStringLiteral("the six VIP benefits"));
    if (auto *dashboard =
            qobject_cast<vip_dashboard::VipDashboardScreen *>(premiumTourTop(navigation)))
        dashboard->subscribeButton()->click();
    settle(1500);
    // The top is looked up afresh, since the click should have put another page above the
    // dashboard.
    if (auto *plans = qobject_cast<premium::CurrentPlanScreen *>(premiumTourTop(navigation))) {
        save(window, QStringLiteral("/premium/current-plan"),
             QStringLiteral("the seeded plans: banner, comparison and cards"));
        QScrollBar *scroll = plans->body()->verticalScrollBar();
        // The maximum is read after the page has settled, because it depends on the laid-out
        // height of the content.
        scroll->setValue(scroll->maximum());
        settle(300);
        save(window, QStringLiteral("/premium/current-plan"), QStringLiteral("the notes"));
        plans->upgradeButton()->click();
        settle(800);
        save(window, QStringLiteral("vip_confirm_upgrade"),
             QStringLiteral("the confirmation of the subscription"));
    }
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(300);
}

} // namespace tovra::tour
