#include "app/app_scope.h"
#include "app/my_app.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/community/cm_providers.h"
#include "features/community/community_hooks.h"
#include "features/community/ui/newsfeed/cm_global_feed_screen.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/notification_in_app/widgets/notification_bell.h"
#include "features/search_global/ui/global_search_screen.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"
#include "widgets/theme/community_palette.h"

namespace tovra::wiring {

namespace {

void openStockDetail(const QString &symbol)
{
    market::marketInjector().get<market::MarketPlaceNavigator>().toStockDetail(symbol);
}

community::CommunityNavigatorHooks navigatorHooks()
{
    return required<community::CommunityNavigatorHooks>(
        "community::CommunityNavigatorHooks",
        {
            .openProfile = &openCommunityProfile,
            .showJoinSheet = &showCommunityJoinSheet,
            .openPostDetail = {},
            .openRoomOverview = {},
            .openCopyWatchList = {},
            // The stock detail takes no copy-trade post yet: the order placed there is not
            // counted as a copy.
            .openStockToCopy = [](const QString &symbol,
                                  const community::CmPost &) { openStockDetail(symbol); },
            .openStockDetail = &openStockDetail,
            .openSearch =
                [](const QString &source, const QString &keyword) {
                    if (!app())
                        return;
                    search_global::GlobalSearchScreen::push(
                        livePrices(), source,
                        keyword.isEmpty() ? std::nullopt : std::optional<QString>(keyword));
                },
            .showCommunityTab =
                [] {
                    locator().get<screens::MainTabBarViewModel>().changeTab(
                        screens::MainTabBarItem::community);
                },
        });
}

community::CommunityFeedHooks feedHooks()
{
    return required<community::CommunityFeedHooks>(
        "community::CommunityFeedHooks",
        {
            .livePrices = &livePrices,
            .openDrawer = {},
            .openCreatePost = {},
            .sharePost = {},
            .showPostOptions = {},
            .notificationBell = [](QWidget *parent) -> QWidget * {
                auto *bloc = screens::MainTabBarView::notificationBlocOf(parent);
                if (!bloc)
                    return nullptr;
                return new notification_in_app::NotificationBell(
                    *bloc, locator().get<NavigationServiceType>(),
                    {.parentScreen = QStringLiteral("community"),
                     .color = QColor(palette::community::kMuted)},
                    parent);
            },
            .trendingRooms = {},
            .contestLeaderboard = {},
            .currentUserId = &signedInUserId,
        });
}

} // namespace

QWidget *communityTabPage(QWidget *parent)
{
    return new community::CmGlobalFeedScreen(app()->scope().cmProviders(), parent);
}

void wireCommunity(RouteTable &table, AppChangeNotifier &)
{
    community::configureCommunity(navigatorHooks(), feedHooks());
    wireCommunityProfiles();
    table.registerPage(
        QLatin1String(routes::kNewsfeedCommunity),
        [](const RouteSettings &) -> QWidget * { return communityTabPage(nullptr); });
}

} // namespace tovra::wiring
