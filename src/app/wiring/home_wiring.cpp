/*
 * Builds the signed-in shell and hands its screens the callbacks that lead into other features.
 * wireHome registers the main tab bar's route; opening it starts the wallet and builds the bar
 * from mainTabBarArgs, which carries page factories instead of finished pages. The home's factory
 * calls homeArgs, and the watch-list callback in that set leads on to watchListBlock and
 * watchListArgs, so each level is built only when the one above asks for it. The callbacks share
 * one AppChangeNotifier by reference for the current user. Each hook set passes through
 * required(), which records the hooks left empty.
 */
#include "app/app_change_notifier.h"
#include "app/app_scope.h"
#include "app/my_app.h"
#include "app/start_options.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/account_tab/account_tab_pages.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/authentication/ui/sign_contact/sign_contact.h"
#include "features/deposit_withdraw/deposit_withdraw_routes.h"
#include "features/feedback_center/domain/feedback_tracking.h"
#include "features/feedback_center/feedback_center_injector.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_place/market_place_screen.h"
#include "features/notification_in_app/notification_injector.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "features/notification_in_app/ui/widgets/notification_bell.h"
#include "features/portfolio/portfolio_pages.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance_change_notifier.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance_skeleton.h"
#include "features/quiz/quiz_pages.h"
#include "features/quiz/quiz_routes.h"
#include "features/saving_product/sv_product_pages.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/search_global/ui/global_search_screen.h"
#include "features/trading/navigation/trading_screen_params.h"
#include "features/trading/trading_routes.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/toast_service.h"
#include "features/watch_list_v2/ui/watch_list_v2_screen.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "platform/device/url_app_helper.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_bloc_factory.h"
#include "screens/home/home_screen.h"
#include "screens/main_tab_bar/bottom_nav_controller.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/pdf_viewer/pdf_viewer.h"
#include "widgets/lists/scroll_controller.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::wiring {

namespace {

watch_list_v2::WatchListV2Screen::Args watchListArgs()
{
    // The quoted name is the prefix for reports: if openQuiz were empty, required() would note
    // "watch_list_v2::WatchListV2Screen::Args.openQuiz" and still return the set unchanged. Keep
    // the name in step with the type, since the reported paths are compared as text.
    return required<watch_list_v2::WatchListV2Screen::Args>(
        "watch_list_v2::WatchListV2Screen::Args",
        {.showAll =
             [] {
                 watch_list_v2::watchListV2Injector()
                     .create<watch_list_v2::WatchListV2Navigator>()
                     ->showAll();
             },
         .createWatchList =
             [] {
                 launch(nullptr, watch_list_v2::watchListV2Injector()
                                     .create<watch_list_v2::WatchListV2Navigator>()
                                     ->toCreateWatchList());
             },
         .openQuiz = [] { launch(nullptr, navigation().push(quiz::kQuizRoute)); },
         .quizBanner = &quizInvitation,
         .openQuizResult =
             [](const watch_list::QuizResult &result) { quiz::openStoredQuizResult(result); },
         .openStock =
             [](const QString &symbol, const std::optional<market::CWDetail> &cwDetail) {
                 market::marketInjector().get<market::MarketPlaceNavigator>().toStockDetail(
                     symbol, cwDetail);
             }});
}

// Needs an existing MyApp, because the toast service is initialised with it before the screen is
// made; Q_ASSERT checks this only in builds that keep assertions. The initialisation is repeated
// each time a block is built. The screen gets no parent here, so the code that places it has to
// take it over.
QWidget *watchListBlock()
{
    MyApp *root = app();
    Q_ASSERT(root);
    watch_list_v2::watchListV2Injector().get<watch_list_v2::ToastService>().init(root);
    return new watch_list_v2::WatchListV2Screen(
        watch_list_v2::watchListV2Injector().get<watch_list_v2::WatchListBloc>(), livePrices(),
        watchListArgs());
}

// Does nothing while app() is null, where watchListBlock asserts that there is one.
void openSearch()
{
    if (app())
        search_global::GlobalSearchScreen::push(livePrices(), QStringLiteral("home-screen"));
}

// The trading screen with nothing chosen: the Buy side of the user's own account.
void openTrading()
{
    launch(nullptr,
           navigation().push(trading::kTradingDetailRoute, trading::TradingScreenParams{}));
}

// The home's parts that other features own; the holder reads the application's user.
screens::HomeScreen::Args homeArgs()
{
    // Taken from the locator because the home's page factory calls this function without
    // arguments. The callbacks below keep the reference, so the notifier must outlive every home
    // screen built from this set.
    auto &appState = locator().get<AppChangeNotifier>();
    return required<screens::HomeScreen::Args>(
        "screens::HomeScreen::Args",
        {
            .createBloc =
                [&appState] {
                    // The bloc gets a reader and a writer instead of a copy of the user: what it
                    // stores goes back through setUserInfo, and its next read sees what the
                    // notifier then holds.
                    return screens::createHomeBloc(
                        [&appState]() -> const account::UserInfoV2 * {
                            // Points into the notifier's own state and is null while there is no
                            // user. Ask again when the user is needed; a kept pointer depends on
                            // the notifier leaving that object in place.
                            return appState.hasUserInfo() ? &appState.userInfo() : nullptr;
                        },
                        [&appState](const account::UserInfoV2 &user) {
                            appState.setUserInfo(user);
                        });
                },
            .scrollController =
                &locator().get<screens::BottomNavController>().homeScrollController(),
            .viewModel = &locator().get<screens::MainTabBarViewModel>(),
            .openSearch = &openSearch,
            .bell = [](QWidget *page) -> QWidget * {
                auto *bloc = screens::MainTabBarView::notificationBlocOf(page);
                // The bell works on the bloc that the tab bar finds for this page and never
                // creates its own. A page without one gets no bell, so the home has to accept a
                // null widget here.
                if (!bloc)
                    return nullptr;
                return new notification_in_app::NotificationBell(
                    *bloc, locator().get<NavigationServiceType>(), {});
            },
            .totalAssets = [&appState](QWidget *) -> QWidget * {
                return new portfolio::PortfolioTotalBalance(
                    portfolio::portfolioTotalBalanceDependencies(
                        appState.isHiddenUserBalanceSink(), [&appState] {
                            // Read when the balance asks for it, not when the widget is built; the
                            // name is empty while there is no user.
                            return appState.hasUserInfo() ? appState.userInfo().fullName
                                                          : QString();
                        }));
            },
            .totalAssetsSkeleton = [](QWidget *parent) -> QWidget * {
                return new portfolio::PortfolioTotalBalanceSkeleton(parent);
            },
            .grid =
                {
                    .passSavingsGate =
                        [&appState] {
                            // The order matters: without a user, && stops before userInfo() is
                            // read and the gate answers false. With a user the verification gate
                            // decides, and it is given a message of its own here, which the
                            // deposit action below does not pass.
                            return appState.hasUserInfo() &&
                                   locator().get<account::VerificationGate>().checkEkycCondition(
                                       appState.userInfo(),
                                       i18n(QStringLiteral("ekyc_incomplete_mesage")));
                        },
                    .openDailyChallenge = &openDailyChallenge,
                    .contestButton = &contestHomeButton,
                },
            .watchList = [](QWidget *) { return watchListBlock(); },
            .contestBackground = &contestHomeBackground,
        });
}

// The tab pages of the features that have one; the others show their stand-in.
screens::MainTabPages mainTabPages()
{
    // Only factories are stored, so building this object creates no widget. That lets the deferred
    // check build the tab bar's whole set without opening a screen, and homeArgs() runs afresh for
    // each home page made.
    screens::MainTabPages pages;
    pages.setFactory(screens::MainTabBarItem::home, [](QWidget *parent) -> QWidget * {
        return new screens::HomeScreen(homeArgs(), parent);
    });
    pages.setFactory(screens::MainTabBarItem::categories, [](QWidget *parent) -> QWidget * {
        return new portfolio::PortfolioTab(
            locator().get<AppChangeNotifier>().isHiddenUserBalanceSink(),
            locator().get<NavigationServiceType>(), parent);
    });
    pages.setFactory(screens::MainTabBarItem::community, &communityTabPage);
    pages.setFactory(screens::MainTabBarItem::profile, &account_tab::makeAccountView);
    pages.setFactory(screens::MainTabBarItem::marketPlace, [](QWidget *parent) -> QWidget * {
        auto *screen = new market::MarketPlaceScreen(parent);
        // Attached after construction, since the scroll area is obtained from the finished screen.
        // The home works the other way round: it receives its scroll controller through homeArgs.
        locator().get<screens::BottomNavController>().marketTabController().attach(
            screen->scrollArea());
        return screen;
    });
    return pages;
}

std::vector<screens::FloatingMenu::Action> quickActions(AppChangeNotifier &appState)
{
    return {
        {QStringLiteral("home_menu_post"), &openCreatePost},
        {QStringLiteral("home_menu_deposit"),
         [&appState] {
             // Hiding a missing user from the gate is the job of the first test, as the second
             // reads userInfo(). If either fails, the tap ends before the deposit route is pushed;
             // the trade action has no such test here.
             if (!appState.hasUserInfo() ||
                 !locator().get<account::VerificationGate>().checkEkycCondition(
                     appState.userInfo()))
                 return;
             launch(nullptr, navigation().push(deposit_withdraw::kDwDepositInputRoute));
         }},
        {QStringLiteral("home_menu_trade"), &openTrading},
    };
}

// Email, hotline and messenger first open their channel and then record the click. No result is
// looked at in between, so the tracking counts taps and not messages sent or calls made. Chat and
// feedback record nothing at this level.
std::vector<screens::FloatingMenu::Action> supportActions()
{
    return {
        {QStringLiteral("support_menu_chat"), &openSupportChat},
        {QStringLiteral("support_menu_email"),
         [] {
             UrlAppHelper::sendEmail();
             feedback_center::FeedbackTracking::trackKeyEmailClicked();
         }},
        {QStringLiteral("support_menu_hotline"),
         [] {
             callSupportHotline();
             feedback_center::FeedbackTracking::trackKeyHotlineClicked();
         }},
        {QStringLiteral("support_menu_messenger"),
         [] {
             UrlAppHelper::openMessager();
             feedback_center::FeedbackTracking::trackKeyMessClicked();
         }},
        {QStringLiteral("support_menu_feedback"),
         [] {
             feedback_center::feedbackInjector()
                 .create<feedback_center::FeedbackCenterNavigator>()
                 ->start();
         }},
    };
}

screens::MainTabBarView::Args mainTabBarArgs(AppChangeNotifier &appState)
{
    // The tab bar keeps the callback that uses this pointer. QPointer turns null when MyApp is
    // destroyed, so a late call to listenLivePrices does nothing instead of reaching a dead
    // object. appState has no such guard: it is captured by reference and must outlive the view.
    QPointer<MyApp> appGuard(app());
    return required<screens::MainTabBarView::Args>(
        "screens::MainTabBarView::Args",
        {
            .pages = mainTabPages(),
            .quickActions = quickActions(appState),
            .supportActions = supportActions(),
            .listenLivePrices =
                [appGuard] {
                    if (appGuard)
                        appGuard->scope().liveStockBloc().add(
                            live_stock::ListenNewLiveStockStreamEvent{});
                },
            .startSavings = [] { saving_product::svProductBloc().initSavingProduct(); },
            .userInfo = [&appState]() -> const account::UserInfoV2 * {
                return appState.hasUserInfo() ? &appState.userInfo() : nullptr;
            },
            .showTermsUpdate =
                [] {
                    auto dialog = navigation().showDialogPage(new authentication::SignContact());
                    launch(nullptr, std::move(dialog));
                },
            .afterOverlays =
                [](QObject *context, std::function<void()> then) {
                    navigation().afterOverlays(context, std::move(then));
                },
            .openOnboarding =
                [] {
                    authentication::authenticationInjector()
                        .get<authentication::OnboardingNavigator>()
                        .start(true);
                },
            .watchListTour = [&appState] { return appState.showWatchListTour(); },
            .notificationBloc =
                [] {
                    return notification_in_app::notificationInjector()
                        .create<notification_in_app::NotificationInAppBloc>();
                },
            .startContest = &startContest,
            .endContest = &endContest,
        });
}

} // namespace

// The queued builder and the page factory both keep appState by reference and run after this
// function has returned, so the notifier must live as long as the route table and the list of
// deferred builders.
void wireHome(RouteTable &table, AppChangeNotifier &appState)
{
    // The built set is thrown away: what counts is the report required() leaves behind. homeArgs()
    // asks the locator for its services when the builder runs, so they must be registered by the
    // time buildDeferredHooks() is called, not yet here.
    addDeferredHooks([] { (void)homeArgs(); });
    addDeferredHooks([] { (void)watchListArgs(); });
    // Checking this set does not reach the two above. homeArgs() sits inside a page factory and
    // watchListArgs() inside the home's watchList callback, and the check tests callbacks for
    // being empty without calling them. A further set built inside a callback needs an entry of
    // its own.
    addDeferredHooks([&appState] { (void)mainTabBarArgs(appState); });
    table.registerPage(kMainTabBarRoute, [&appState]() -> QWidget * {
        // The signed-in shell: the wallet that orders carry starts loading.
        loadWallet();
        // The same object that homeArgs() gives the home screen, so the tab bar and the home work
        // on one state.
        auto &viewModel = locator().get<screens::MainTabBarViewModel>();
        auto *view = new screens::MainTabBarView(
            viewModel, locator().get<screens::BottomNavController>(), mainTabBarArgs(appState));
        // Applied to the shared view model once the view has been built on it, and before the page
        // is handed to the route table.
        applyStartTabOption(viewModel);
        return view;
    });
    screens::registerPdfViewerPage(table);
}

} // namespace tovra::wiring
