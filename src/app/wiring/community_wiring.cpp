/*
 * Connects the community feature to the rest of the app: navigation, market, search,
 * notifications, the contest and the platform's document and storage clients. navigatorHooks and
 * feedHooks bundle callbacks that wireCommunity installs first, ahead of the clients, the routes
 * and the profile and post wiring. The lambdas in those bundles capture nothing; they look up
 * navigation, the injectors and the app scope when they run. The room list bloc in that scope is
 * shared: the drawer, the trending carousel and the community tab all use it or send it events.
 */
#include "app/app_clients.h"
#include "app/app_scope.h"
#include "app/my_app.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/community_routes.h"
#include "features/community/data/cm_firestore_service.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/domain/cm_room_tracking.h"
#include "features/community/editor/ui/create_post/cm_create_post_pickers.h"
#include "features/community/feed/kit/cm_copied_post.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_global_feed_screen.h"
#include "features/community/feed/ui/post_detail/cm_post_detail_screen.h"
#include "features/community/feed/ui/post_options/cm_post_options.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/community/feed/ui/post_share/cm_post_share_dialog.h"
#include "features/community/feed/ui/widget/community_testing_dialog.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/create_room/cm_create_room_screen.h"
#include "features/community/rooms/ui/drawer/cm_drawer.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_list_screen.h"
#include "features/community/rooms/ui/room/cm_room_overview_screen.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/notification_in_app/ui/widgets/notification_bell.h"
#include "features/search_global/ui/global_search_screen.h"
#include "platform/platform_clients.h"
#include "platform/storage_client/storage_client.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "widgets/navigation/navigation_service.h"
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

// The page takes its room id through the constructor, so it is pushed ready-made, with kRouteName
// as its name in the navigation. Without an app there are no room providers to give it, and the
// call does nothing.
void openRoomOverview(const QString &roomId)
{
    if (!app())
        return;
    auto *page = new community::CmRoomOverviewScreenNoData(roomId, app()->scope().cmRoomProviders(),
                                                           navigation());
    launch(nullptr, navigation().pushNamedPage(
                        page, QLatin1String(community::CmRoomOverviewScreenNoData::kRouteName)));
}

/// Over the main window; every entry closes it first.
void openCommunityDrawer()
{
    if (!app())
        return;
    // Captured by reference in createRoom and exploreRooms, which run after this function has
    // returned. That works because the object comes from the app scope and not from this call; a
    // local copy here would leave both callbacks dangling.
    community::CmRoomProviders &providers = app()->scope().cmRoomProviders();
    QWidget *window = app()->window();
    // Each tap creates its own navigator, which lives only until the end of that statement. The
    // lambda captures nothing, so the two entries can hold copies of it without tying the drawer
    // to one navigator.
    const auto navigator = [] {
        return community::communityInjector().create<community::CommunityNavigator>();
    };
    community::showCmDrawer(
        window, providers.roomListBloc(),
        {.openProfile =
             [navigator](const QString &userId) { navigator()->toProfileScreen(userId); },
         .openRoom =
             [navigator](const QString &roomId) { navigator()->toRoomOverviewScreen(roomId); },
         .createRoom =
             [&providers] {
                 community::CmCreateRoomScreen::push(providers.createRoomBloc(), navigation());
                 community::CmRoomTracking::trackActionTapCreateRoom(QStringLiteral("drawer"));
             },
         .exploreRooms =
             [&providers] {
                 community::CmRoomListScreen::push(providers.roomListBloc(),
                                                   providers.roomTopicFilter(), navigation());
                 community::CmRoomTracking::trackActionTapSeeAllRooms(QStringLiteral("drawer"));
             }});
}

// openPostDetail and openSearch do nothing while there is no app, so a caller can't take their
// return as proof that a page has opened.
community::CommunityNavigatorHooks navigatorHooks()
{
    return required<community::CommunityNavigatorHooks>(
        "community::CommunityNavigatorHooks",
        {
            .openProfile = &openCommunityProfile,
            .showJoinSheet = &showCommunityJoinSheet,
            .openPostDetail =
                [](const QString &postId, bool fromProfileTab) {
                    if (app())
                        community::CmPostDetailScreen::push(
                            navigation(), app()->scope().cmFeedProviders(), fromProfileTab, postId);
                },
            .openRoomOverview = &openRoomOverview,
            .showUnderDevelopment =
                [] {
                    // The dialog gets its way to close as a callback, which asks for the
                    // navigation again at the tap instead of holding on to it.
                    auto *dialog =
                        new community::CommunityTestingDialog([] { navigation().pop(); });
                    launch(nullptr, navigation().showDialogPage(dialog));
                },
            .openCopyWatchList =
                [](bool notAuthor, const watch_list::WatchList &list, const QString &postId) {
                    community::CmWatchListScreen::pushCopy(navigation(), notAuthor, list, postId);
                },
            .openStockToCopy =
                [](const QString &symbol, const community::CmPost &post) {
                    // Unlike openStockDetail, which passes the symbol alone, this sends the post
                    // along too, converted by cmCopiedPost to the type the stock screen accepts.
                    market::marketInjector().get<market::StockScreenNavigator>().start(
                        {.symbol = symbol, .copiedPost = community::cmCopiedPost(post)});
                },
            .openStockDetail = &openStockDetail,
            .openSearch =
                [](const QString &source, const QString &keyword) {
                    if (!app())
                        return;
                    // An empty keyword becomes nullopt, so the search screen can tell a missing
                    // keyword from a text to look up: "" is passed as nullopt, "bank" as it
                    // stands.
                    search_global::GlobalSearchScreen::push(
                        livePrices(), source,
                        keyword.isEmpty() ? std::nullopt : std::optional<QString>(keyword));
                },
            .showCommunityTab =
                [] {
                    locator().get<screens::MainTabBarViewModel>().changeTab(
                        screens::MainTabBarItem::community);
                },
            .openRoomPostEditor = &openRoomPostEditor,
        });
}

community::CommunityFeedHooks feedHooks()
{
    return required<community::CommunityFeedHooks>(
        "community::CommunityFeedHooks",
        {
            .livePrices = &livePrices,
            .openDrawer = &openCommunityDrawer,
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
                // The bloc is found through the parent widget, so the bell depends on where that
                // parent sits. With no bloc to be found the hook returns null, and the feed has to
                // do without a bell.
                auto *bloc = screens::MainTabBarView::notificationBlocOf(parent);
                if (!bloc)
                    return nullptr;
                return new notification_in_app::NotificationBell(
                    *bloc, locator().get<NavigationServiceType>(),
                    {.parentScreen = QStringLiteral("community"),
                     .color = QColor(palette::community::kMuted)},
                    parent);
            },
            .trendingRooms = [](QWidget *parent) -> QWidget * {
                // The carousel and the refresh hook below use the same room list bloc, which is
                // how an event added there can reach the rooms shown here.
                community::CmRoomProviders &providers = app()->scope().cmRoomProviders();
                return new community::CmRoomCarousel(providers.roomListBloc(),
                                                     providers.roomTopicFilter(), parent);
            },
            .refreshTrendingRooms =
                [] {
                    app()->scope().cmRoomProviders().roomListBloc().add(
                        community::CmGetTrendyRoomListEvent{false});
                },
            .contestLeaderboard = &contestLeaderboardTab,
            .currentUserId = &signedInUserId,
        });
}

} // namespace

// The route in wireCommunity calls this with a null parent; the page then has no owner until its
// receiver takes it. Every call sends the personal rooms event again, with or without a parent.
QWidget *communityTabPage(QWidget *parent)
{
    // The drawer shows the member's rooms the community tab loads.
    app()->scope().cmRoomProviders().roomListBloc().add(
        community::CmGetPersonalRoomListEvent{true});
    return new community::CmGlobalFeedScreen(app()->scope().cmFeedProviders(), parent);
}

// The hooks go in first, so they are in place before the routes exist and before the profile and
// post wiring runs. The notifier is left unnamed because nothing here listens to app changes; the
// signature is the same as wireContest's.
void wireCommunity(RouteTable &table, AppChangeNotifier &)
{
    community::configureCommunity(navigatorHooks(), feedHooks());
    community::setCommunityDocumentClient(&documents);
    // Storage is given as a function, so platformClients() is read at each call and not fixed at
    // wiring time. The client has to exist by the first call, as its pointer is dereferenced
    // there.
    community::setCommunityStorage([]() -> StorageClient & { return *platformClients().storage; });
    table.registerPage(community::kNewsfeedCommunityPostDetailRoute,
                       [](const QString &argument) -> QWidget * {
                           return new community::CmPostDetailScreen(
                               argument, false, app()->scope().cmFeedProviders(), navigation());
                       });
    // The report screen comes built: its argument is the page.
    table.registerPage(community::kNewsfeedCommunityPostReportRoute,
                       [](community::CmPostReport *page) -> QWidget * { return page; });
    wireCommunityProfiles();
    wireCommunityPosts();
    table.registerPage(community::kNewsfeedCommunityRoute,
                       []() -> QWidget * { return communityTabPage(nullptr); });
}

} // namespace tovra::wiring
