/*
 * Lets other features open a community member's profile or the sheet for joining the community,
 * and equips the profile pages with charts from the portfolio feature. The two open functions
 * build a widget, hand it to the navigation service and return without waiting for it to close.
 * wireCommunity calls wireCommunityProfiles after it has set the general community hooks; this
 * call then adds the profile ones.
 */
#include "app/app_scope.h"
#include "app/my_app.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/profiles/cm_profile_hooks.h"
#include "features/community/profiles/ui/create_profile/cm_create_profile_dialog.h"
#include "features/community/profiles/ui/create_profile/cm_create_profile_view_model.h"
#include "features/community/profiles/ui/profile/cm_profile_screen.h"
#include "features/community_portfolio/ui/widgets/cm_balance_chart.h"
#include "features/community_portfolio/ui/widgets/cm_portfolio_chart.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::wiring {

void openCommunityProfile(const QString &userId, int tab)
{
    // The profile's providers come from the app scope, so without an app object the request is
    // dropped silently.
    if (!app())
        return;
    auto &navigation = locator().get<NavigationServiceType>();
    auto *screen = new community::CmProfileScreen(userId, tab, app()->scope().cmProfileProviders(),
                                                  navigation);
    launch(nullptr, navigation.pushPage(screen));
}

void showCommunityJoinSheet(std::function<void()> onDone)
{
    auto &navigation = locator().get<NavigationServiceType>();
    // onDone is moved into the dialog and must not be used after this statement.
    auto *sheet = new community::CmCreateProfileDialog(
        community::communityInjector().create<community::CmCreateProfileViewModel>(), navigation,
        std::move(onDone));
    launch(nullptr, navigation.showSafeAppBottomSheet(sheet));
}

void wireCommunityProfiles()
{
    community::configureCommunityProfiles(required<community::CommunityProfileHooks>(
        "community::CommunityProfileHooks",
        {
            .balanceChart = [](const community_portfolio::CmBalancePeriod &period,
                               std::function<void(double)> onPoint, std::function<void()> onRelease,
                               QWidget *parent) -> QWidget * {
                // The chart reports whole points while the profile's callback takes a number, so
                // the inner lambda passes on point.value: a point whose value is 125.5 reaches
                // onPoint as 125.5. Both callbacks are moved along, because they are needed after
                // this factory has returned.
                return new community_portfolio::CmBalanceChart(
                    {.period = period,
                     .onPoint =
                         [onPoint = std::move(onPoint)](
                             const community_portfolio::CmBalancePoint &point) {
                             onPoint(point.value);
                         },
                     .onRelease = std::move(onRelease)},
                    parent);
            },
            .portfolioChart = [](const QList<community_portfolio::CmPortfolioChartItem> &items,
                                 QWidget *parent) -> QWidget * {
                return new community_portfolio::CmPortfolioChart(items, parent);
            },
            .contestTab = &contestProfileTab,
        }));
}

} // namespace tovra::wiring
