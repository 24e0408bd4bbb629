#include "app/app_scope.h"
#include "app/my_app.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/community/cm_providers.h"
#include "features/community/community_hooks.h"
#include "features/community/data/cm_firestore_service.h"
#include "features/community/kit/cm_copied_post.h"
#include "features/community/ui/create_post/cm_create_post_pickers.h"
#include "features/community/ui/newsfeed/cm_global_feed_screen.h"
#include "features/community/ui/post_detail/cm_post_detail_screen.h"
#include "features/community/ui/post_options/cm_post_options.h"
#include "features/community/ui/post_share/cm_post_share_dialog.h"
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
            .openPostDetail =
                [](const QString &postId) {
                    if (app())
                        community::CmPostDetailScreen::push(
                            navigation(), app()->scope().cmProviders(), false, postId);
                },
            .openRoomOverview = {},
            .openCopyWatchList =
                [](bool notAuthor, const watch_list::WatchList &list, const QString &postId) {
                    community::CmWatchListScreen::pushCopy(navigation(), notAuthor, list, postId);
                },
            .openStockToCopy =
                [](const QString &symbol, const community::CmPost &post) {
                    market::marketInjector().get<market::StockScreenNavigator>().start(
                        {.symbol = symbol, .copiedPost = community::cmCopiedPost(post)});
                },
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
            .openCreatePost = &openCreatePost,
            .sharePost =
                [](const community::CmPost &post) {
                    community::CmPostShareDialog::show(post, navigation());
                },
            .showPostOptions =
                [](const community::CmPost &post, bool isAuthor) {
                    community::CmPostOptionDialog::show(post, isAuthor, navigation());
                },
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
    community::setCommunityDocumentClient(&documents);
    table.registerPage(QLatin1String(routes::kNewsfeedCommunityPostDetail),
                       [](const RouteSettings &settings) -> QWidget * {
                           return new community::CmPostDetailScreen(
                               routeArgument<QString>(settings), false,
                               app()->scope().cmProviders(), navigation());
                       });
    // The report screen comes built: its argument is the page.
    table.registerPage(
        QLatin1String(routes::kNewsfeedCommunityPostReport),
        [](const RouteSettings &settings) { return routeArgument<QWidget *>(settings); });
    wireCommunityProfiles();
    wireCommunityPosts();
    table.registerPage(
        QLatin1String(routes::kNewsfeedCommunity),
        [](const RouteSettings &) -> QWidget * { return communityTabPage(nullptr); });
}

} // namespace tovra::wiring
