/*
 * Connects the features to each other and to the application, so that none of them has to know the
 * others directly. wireFeatures hands each feature its hooks and adds the pages to the route
 * table; the hooks are mostly lambdas that look up services, injectors or the MyApp host when they
 * run. The platform clients and the locator's navigation service must be in place before
 * wireFeatures is called, because a few hooks read them at once. Many lambdas capture the
 * application state by reference, so it must outlive the pages and hooks made here.
 */
#include "app/feature_wiring.h"

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/app_scope.h"
#include "app/device_helper.h"
#include "app/my_app.h"
#include "app/order_wiring.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/authentication/ui/login/login_app_hooks.h"
#include "features/authentication/ui/login/login_pages.h"
#include "features/authentication/ui/onboarding/onboarding_pages.h"
#include "features/authentication/ui/register/registration_pages.h"
#include "features/authentication/ui/sign_contact/sign_contact.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/ui/order_history/order_history_pages.h"
#include "features/ekyc/capture_pages/ui/ekyc_capture_pages.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/data/ekyc_user_repository.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "features/ekyc/email_otp/ui/email_otp_sheet_requester.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "features/ekyc/question/ekyc_question_registry.h"
#include "features/ekyc/question/ui/answer_question_state.h"
#include "features/ekyc/question/ui/ekyc_question_pages.h"
#include "features/ekyc/usage_agreement/ui/ekyc_step_pages.h"
#include "features/live_stock/state/live_stock_bloc.h"
#include "features/magazine/magazine_injector.h"
#include "features/market/market_injector.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/market_pages.h"
#include "features/market/ui/market_place/market_place_screen.h"
#include "features/market/ui/stock_detail_v2/stock_screen_hooks.h"
#include "features/market/widgets/market_stocks/stock_pick_selection.h"
#include "features/market/widgets/market_stocks/stock_search_field.h"
#include "features/market/widgets/stock_list/stock_list_pages.h"
#include "features/notification_in_app/notification_injector.h"
#include "features/notification_in_app/state/notification_in_app_bloc.h"
#include "features/notification_in_app/widgets/notification_bell.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/navigation/portfolio_navigator_hooks.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/portfolio/ui/portfolio_pages.h"
#include "features/portfolio/widgets/portfolio_total_balance.h"
#include "features/portfolio/widgets/portfolio_total_balance_change_notifier.h"
#include "features/portfolio/widgets/portfolio_total_balance_skeleton.h"
#include "features/promotion/promotion_pages.h"
#include "features/search_global/ui/global_search_screen.h"
#include "features/search_global/ui/search_keyword_views.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/totp_injector.h"
#include "features/totp/ui/totp_pages.h"
#include "features/trading/trading_screen_params.h"
#include "features/watch_list/data/watch_list_firebase_data_source.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/watch_list_inject.h"
#include "features/watch_list/watch_list_pages.h"
#include "features/watch_list_v2/toast_service.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_v2_screen.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "features/watch_list_v2/watch_list_v2_navigator.h"
#include "features/watch_list_v2/watch_list_v2_pages.h"
#include "platform/cache/cache_service.h"
#include "platform/device/url_app_helper.h"
#include "platform/firestore/document_client.h"
#include "platform/platform_clients.h"
#include "platform/services/authentication_service.h"
#include "platform/services/firebase_in_app_message_service.h"
#include "platform/storage_client/storage_client.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_bloc_factory.h"
#include "screens/home/home_screen.h"
#include "screens/main_tab_bar/bottom_nav_controller.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/pdf_viewer/pdf_viewer.h"
#include "screens/walkthrough/walkthrough_pages.h"
#include "shared/config/config.h"
#include "widgets/lists/scroll_controller.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra {

namespace {

// Answers from the backend record that is already at hand, without a request, and gives none when
// there is no record. The one-time-password sheet and order entry share it.
std::optional<ekyc::EmailOtpIdentity> wiringEmailIdentity()
{
    const auto record = ekyc::ekycInjector().create<ekyc::EkycCurrentUserBackendUseCase>()->call();
    if (!record)
        return std::nullopt;
    return ekyc::EmailOtpIdentity{record->email, record->emailVerified};
}

QCoro::Task<QString> wiringRecordEmail()
{
    // The use case is kept in the coroutine's frame, so it lives until its own call has finished.
    const std::unique_ptr<ekyc::EkycGetUserBackendUseCase> useCase =
        ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>();
    const account::UserBackend record = co_await useCase->call();
    co_return record.email;
}

// Hands the TOTP feature its environment. Unlike most hooks here, the navigation service, the
// secure store and the terms address are read during the wiring, so they must already be
// available; the user, the device identifier and the eKYC status are asked for at each use.
void wiringTotp(AppChangeNotifier &appState)
{
    auto &navigation = locator().get<NavigationServiceType>();
    // One requester is shared by two hooks: emailOtp asks through it and emailSheet places its
    // sheet. Two separate objects would leave the request and the visible sheet unconnected.
    auto requester = std::make_shared<ekyc::EmailOtpSheetRequester>(
        [&navigation] { return ekyc::emailOtpSheetDeps(navigation, &wiringEmailIdentity); });
    totp::configureTotp(totp::TotpAppHooks{
        .secureStore = platformClients().secure,
        .environment =
            totp::TotpServiceEnvironment{
                .currentUserId = []() -> std::optional<QString> {
                    // The uid comes from the authentication service and not from the user
                    // information, so it is known even before that information has loaded.
                    const auto user = locator().get<AuthenticationService>().currentUser();
                    return user ? std::optional<QString>(user->uid) : std::nullopt;
                },
                .deviceId = [] { return device_helper::deviceId(); },
                .isEkycComplete =
                    [&appState] {
                        // hasUserInfo() must be asked first, because userInfo() throws while
                        // nothing is set. Without a user the eKYC therefore counts as incomplete.
                        return appState.hasUserInfo() &&
                               appState.userInfo().ekycStatus == account::EkycStatus::complete;
                    },
                .showError =
                    [](std::exception_ptr error) {
                        locator().get<NavigationServiceType>().showExceptionDialog(error);
                    },
            },
        .email = &wiringRecordEmail,
        .emailOtp = requester,
        .emailSheet = [requester] { return requester->place(); },
        .termsUrl = Config::totpTermsUrl(),
        .afterTradeNow =
            [](bool metOrder) {
                // When no order was met, the user is taken to the market tab; otherwise the
                // current tab stays as it is.
                if (!metOrder)
                    locator().get<screens::MainTabBarViewModel>().changeTab(
                        screens::MainTabBarItem::marketPlace);
            },
        .hasRoute =
            [](const QString &name) {
                // Route count and names belong to the concrete NavigationService, hence the cast
                // from the interface. The search compares each route the service lists by name and
                // stops at the first match.
                const auto &service =
                    dynamic_cast<NavigationService &>(locator().get<NavigationServiceType>());
                for (int i = 0; i < service.routeCount(); ++i)
                    if (service.routeName(i) == name)
                        return true;
                return false;
            },
    });
}

NavigationService &wiringNavigation()
{
    // The cast to a reference throws std::bad_cast if another implementation of the interface is
    // registered, so callers never get a null service.
    return dynamic_cast<NavigationService &>(locator().get<NavigationServiceType>());
}

QWidget *wiringWatchListBlock()
{
    // The navigation host doubles as the way to the AppScope: it is expected to be the MyApp
    // widget, whose scope owns the live price holder.
    auto *app = qobject_cast<MyApp *>(wiringNavigation().host());
    Q_ASSERT(app);
    // The toast service gets the application widget before the screen that uses it is built.
    watch_list_v2::watchListV2Injector().get<watch_list_v2::ToastService>().init(app);
    return new watch_list_v2::WatchListV2Screen(
        watch_list_v2::watchListV2Injector().get<watch_list_v2::WatchListBloc>(),
        app->scope().liveStockBloc(),
        {.showAll =
             [] {
                 watch_list_v2::watchListV2Injector()
                     .create<watch_list_v2::WatchListV2Navigator>()
                     ->showAll();
             },
         .createWatchList =
             [] {
                 // Launched without an owning object, so opening the page is not bound to the life
                 // of the block whose button was pressed.
                 launch(nullptr, watch_list_v2::watchListV2Injector()
                                     .create<watch_list_v2::WatchListV2Navigator>()
                                     ->toCreateWatchList());
             },
         .openQuiz = [] { launch(nullptr, wiringNavigation().push(QLatin1String(routes::kQuiz))); },
         .openStock =
             [](const QString &symbol) {
                 market::marketInjector().get<market::MarketPlaceNavigator>().toStockDetail(symbol);
             }});
}

// The home's parts that other features own; the holder reads the application's user.
screens::HomeScreen::Args wiringHomeArgs()
{
    auto &appState = locator().get<AppChangeNotifier>();
    return {
        .createBloc =
            [&appState] {
                return screens::createHomeBloc(
                    [&appState]() -> const account::UserInfoV2 * {
                        // Gives a pointer into the shared user holder, or null without a user. It
                        // is meant for reading at once, since a later setUserInfo replaces what it
                        // points to.
                        return appState.hasUserInfo() ? &appState.userInfo() : nullptr;
                    },
                    [&appState](const account::UserInfoV2 &user) { appState.setUserInfo(user); });
            },
        .scrollController = &locator().get<screens::BottomNavController>().homeScrollController(),
        .viewModel = &locator().get<screens::MainTabBarViewModel>(),
        .openSearch =
            [] {
                auto *app = qobject_cast<MyApp *>(wiringNavigation().host());
                // Without a MyApp host there are no live prices to pass on, and the tap does
                // nothing.
                if (app)
                    search_global::GlobalSearchScreen::push(app->scope().liveStockBloc(),
                                                            QStringLiteral("home-screen"));
            },
        .bell = [](QWidget *page) -> QWidget * {
            // The notification state belongs to the tab bar view around the page and is found
            // through it. A page that has none gets no bell, which the null result tells the home
            // screen.
            auto *bloc = screens::MainTabBarView::notificationBlocOf(page);
            if (!bloc)
                return nullptr;
            return new notification_in_app::NotificationBell(
                *bloc, locator().get<NavigationServiceType>(), {});
        },
        .totalAssets = [&appState](QWidget *) -> QWidget * {
            return new portfolio::PortfolioTotalBalance(
                portfolio::portfolioTotalBalanceDependencies(
                    appState.isHiddenUserBalanceSink(), [&appState] {
                        // The name is read when the balance asks for it, so a user loaded after
                        // the widget was built still appears; until then the name is empty.
                        return appState.hasUserInfo() ? appState.userInfo().fullName : QString();
                    }));
        },
        .totalAssetsSkeleton = [](QWidget *parent) -> QWidget * {
            return new portfolio::PortfolioTotalBalanceSkeleton(parent);
        },
        .grid =
            {
                .passSavingsGate =
                    [&appState] {
                        // Without user information the gate is not asked at all and the answer is
                        // no. This entry passes its own message, while the other callers here use
                        // the gate's default.
                        return appState.hasUserInfo() &&
                               locator().get<account::VerificationGate>().checkEkycCondition(
                                   appState.userInfo(),
                                   i18n(QStringLiteral("ekyc_incomplete_mesage")));
                    },
                .openDailyChallenge =
                    [] {
                        // The route constant is a Latin-1 literal and is converted to the type
                        // push takes.
                        launch(nullptr,
                               wiringNavigation().push(QLatin1String(routes::kDailyChallenge)));
                    },
                .contestButton = {},
            },
        .watchList = [](QWidget *) { return wiringWatchListBlock(); },
    };
}

// The tab pages of the features that have one; the others show their stand-in.
screens::MainTabPages wiringMainTabPages()
{
    // Each factory runs only when its tab's page is wanted, so the services it looks up need not
    // exist while the table is being put together.
    screens::MainTabPages pages;
    pages.setFactory(screens::MainTabBarItem::home, [](QWidget *parent) -> QWidget * {
        return new screens::HomeScreen(wiringHomeArgs(), parent);
    });
    pages.setFactory(screens::MainTabBarItem::categories, [](QWidget *parent) -> QWidget * {
        // The portfolio page sits under the enumerator named categories; wiringPortfolio relies on
        // the same pairing when it shows the portfolio tab. The sink is shared with the home's
        // balance, so hiding the amounts in one place hides them in both.
        return new portfolio::PortfolioTab(
            locator().get<AppChangeNotifier>().isHiddenUserBalanceSink(),
            locator().get<NavigationServiceType>(), parent);
    });
    pages.setFactory(screens::MainTabBarItem::marketPlace, [](QWidget *parent) -> QWidget * {
        auto *screen = new market::MarketPlaceScreen(parent);
        // The shared controller outlives the page, so every newly built market screen has to
        // attach its own scroll area; otherwise the controller would not act on the visible list.
        locator().get<screens::BottomNavController>().marketTabController().attach(
            screen->scrollArea());
        return screen;
    });
    return pages;
}

std::vector<screens::FloatingMenu::Action> wiringQuickActions(AppChangeNotifier &appState)
{
    return {
        {QStringLiteral("home_menu_post"), {}},
        {QStringLiteral("home_menu_deposit"),
         [&appState] {
             // The order matters: userInfo() throws without a user, so the gate is reached only
             // when there is one. With either test failing the deposit page is not opened.
             if (!appState.hasUserInfo() ||
                 !locator().get<account::VerificationGate>().checkEkycCondition(
                     appState.userInfo()))
                 return;
             launch(nullptr, wiringNavigation().push(QLatin1String(routes::kDwDepositInput)));
         }},
        {QStringLiteral("home_menu_trade"), {}},
    };
}

/// The verification gate on the signed-in user, for the stock lists' and search's shortcuts.
std::function<bool()> wiringVerified(AppChangeNotifier &appState)
{
    // The returned function asks anew on each call, so a user who finishes the verification later
    // passes without new wiring. It keeps a reference to appState, not a copy of the user.
    return [&appState] {
        return appState.hasUserInfo() &&
               locator().get<account::VerificationGate>().checkEkycCondition(appState.userInfo());
    };
}

void wiringSearch(RouteTable &table, AppChangeNotifier &appState)
{
    // The list pages and the search get separate functions with the same rule, so both refuse a
    // user under the same conditions.
    market::registerStockListPages(table, wiringVerified(appState));
    search_global::setSearchSavingsGate(wiringVerified(appState));
    market::setStockSearchOpener([](const QString &from) {
        // The host is looked up when the search is opened, not when the opener is set. The text in
        // from is passed through to the search screen unchanged.
        auto *app = qobject_cast<MyApp *>(wiringNavigation().host());
        if (app)
            search_global::GlobalSearchScreen::push(app->scope().liveStockBloc(), from);
    });
}

std::vector<screens::FloatingMenu::Action> wiringSupportActions()
{
    return {
        {QStringLiteral("support_menu_chat"), {}},
        {QStringLiteral("support_menu_email"), [] { UrlAppHelper::sendEmail(); }},
        {QStringLiteral("support_menu_hotline"), {}},
        {QStringLiteral("support_menu_messenger"), [] { UrlAppHelper::openMessager(); }},
        {QStringLiteral("support_menu_feedback"),
         [] { launch(nullptr, wiringNavigation().push(QLatin1String(routes::kFeedbackCenter))); }},
    };
}

void registerMainTabBarPage(RouteTable &table, AppChangeNotifier &appState)
{
    // The builder runs again for each main tab bar page, so every page gets its own factories,
    // actions and hooks.
    table.registerPage(
        QLatin1String(routes::kMainTabBar), [&appState](const RouteSettings &) -> QWidget * {
            auto *app = qobject_cast<MyApp *>(wiringNavigation().host());
            // The page may still ask for prices after the application widget is gone; the guarded
            // pointer then turns the call into nothing instead of reaching a destroyed scope.
            QPointer<MyApp> appGuard(app);
            screens::MainTabBarView::Args args{
                .pages = wiringMainTabPages(),
                .quickActions = wiringQuickActions(appState),
                .supportActions = wiringSupportActions(),
                .listenLivePrices =
                    [appGuard] {
                        if (appGuard)
                            appGuard->scope().liveStockBloc().add(
                                live_stock::ListenNewLiveStockStreamEvent{});
                    },
                .userInfo = [&appState]() -> const account::UserInfoV2 * {
                    return appState.hasUserInfo() ? &appState.userInfo() : nullptr;
                },
                .showTermsUpdate =
                    [] {
                        auto dialog =
                            wiringNavigation().showDialogPage(new authentication::SignContact());
                        launch(nullptr, std::move(dialog));
                    },
                .afterOverlays =
                    [](QObject *context, std::function<void()> then) {
                        wiringNavigation().afterOverlays(context, std::move(then));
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
                        // create makes a separate object for this page, whereas get would hand out
                        // the registry's shared one.
                        return notification_in_app::notificationInjector()
                            .create<notification_in_app::NotificationInAppBloc>();
                    },
            };
            // The view model and the navigation controller come from the locator and are not made
            // here. The hooks that call changeTab elsewhere use the same view model, which is how
            // they move this very page.
            return new screens::MainTabBarView(locator().get<screens::MainTabBarViewModel>(),
                                               locator().get<screens::BottomNavController>(),
                                               std::move(args));
        });
}

// The notification store reads the user information the application holds.
void wiringNotifications(AppChangeNotifier &appState)
{
    notification_in_app::configureNotificationInApp({
        .documents = []() -> firestore::DocumentClient & { return *platformClients().documents; },
        .userId =
            [&appState] {
                // The sources are tried in order: the loaded user information, then the
                // authentication user, then an empty string. A user signed in as "u1" whose
                // information has not loaded yet is therefore still "u1".
                if (appState.hasUserInfo())
                    return appState.userInfo().id;
                const auto user = locator().get<AuthenticationService>().currentUser();
                return user ? user->uid : QString();
            },
        .userCreatedAt = [&appState]() -> std::optional<QDateTime> {
            // No date is given both without a user and for a user whose record carries none.
            return appState.hasUserInfo() ? appState.userInfo().createdAt : std::nullopt;
        },
    });
}

void wiringWatchLists()
{
    // The clients are wrapped in functions, so the lookup, which throws before they are installed,
    // happens at each use. A missing user is told as none here, not as an empty string as for the
    // notifications.
    watch_list::configureWatchList(
        {.documents = []() -> firestore::DocumentClient & { return *platformClients().documents; },
         .userId = []() -> std::optional<QString> {
             const auto user = locator().get<AuthenticationService>().currentUser();
             return user ? std::optional<QString>(user->uid) : std::nullopt;
         }});
    watch_list_v2::configureWatchListV2({
        .holdingsSymbols = []() -> QCoro::Task<QStringList> {
            auto task =
                portfolio::portfolioInjector().get<portfolio::GetPortfoliosUseCase>().call();
            const BaseResponse<market::Portfolio> answer = co_await std::move(task);
            QStringList symbols;
            // Only an answer with status 200 and data adds symbols. Any other status gives an
            // empty list, the same result as a user who holds no stock, while an exception from
            // the call reaches the caller.
            if (answer.statusCode() == 200 && answer.data())
                for (const market::HoldingStock &holding : answer.data()->holdings)
                    symbols.append(holding.stockSymbol);
            co_return symbols;
        },
        .recentSearch = []() -> QCoro::Task<std::optional<watch_list::WatchList>> {
            const std::optional<CacheService::Json> entry =
                co_await CacheService::shared().getSearchStock();
            // No saved search is a normal state, so it is kept apart from an entry that exists but
            // may be empty.
            if (!entry)
                co_return std::nullopt;
            try {
                co_return watch_list::WatchList::fromMap(*entry);
            } catch (const std::exception &) {
                co_return std::nullopt; // an unreadable entry counts as none
            }
        },
        .saveRecentSearch = [](QStringList symbols) -> QCoro::Task<watch_list::WatchList> {
            const CacheService::Json entry =
                co_await CacheService::shared().saveSearchStock(std::move(symbols));
            // Nothing is caught here, unlike in the reading hook above: a save whose result cannot
            // be read fails for the caller.
            co_return watch_list::WatchList::fromMap(entry);
        },
        .companiesBySymbols = {},
        .companiesByGroup = {},
    });
    market::setMarketCreateWatchList([](QStringList symbols, QString suggest) {
        // Mind the order of the arguments: the hook receives the symbols first and the suggested
        // name second, the navigator takes them the other way round.
        return watch_list_v2::watchListV2Injector()
            .create<watch_list_v2::WatchListV2Navigator>()
            ->toCreateWatchList(std::move(suggest), std::move(symbols));
    });
    watch_list_v2::installStockListWatchHooks();
    // The prices come from the application's scope at each request, so the watch lists share one
    // live price holder with the home block and the search.
    watch_list_v2::setWatchListV2Prices([]() -> live_stock::LiveStockBloc & {
        auto *app = qobject_cast<MyApp *>(wiringNavigation().host());
        Q_ASSERT(app);
        return app->scope().liveStockBloc();
    });
}

// The stock page over the watch lists; order entry takes the page's request on its route.
void wiringStockScreen()
{
    market::configureStockScreen({
        .getPortfolios = {},
        .currentWallet = {},
        .getWatchLists = []() -> QCoro::Task<QList<market::StockWatchList>> {
            auto &useCase = watch_list::watchListInjector().get<watch_list::GetWatchListUseCase>();
            const QList<watch_list::WatchList> lists = co_await useCase();
            QList<market::StockWatchList> shown;
            // The stock page's own type is filled by position with the identifier and the stocks;
            // nothing else of a watch list crosses over.
            for (const auto &list : lists)
                shown.append({list.id, list.stocks});
            co_return shown;
        },
        .updateWatchList = [](market::StockWatchList list) -> QCoro::Task<> {
            auto &getList =
                watch_list::watchListInjector().get<watch_list::GetWatchListDetailUseCase>();
            auto reading = getList(list.id); // started before the await (GCC 12)
            watch_list::WatchList stored = co_await std::move(reading);
            // The stored list is read first and only its stocks are replaced, because the page
            // knows nothing but the identifier and the stocks. With A and B stored and A, B and C
            // sent, A, B and C are saved and the rest of the record stays as read.
            stored.stocks = list.stocks;
            auto &update =
                watch_list::watchListInjector().get<watch_list::UpdateWatchListUseCase>();
            // The stored list moves into the use case and must not be read after this. A failure
            // in either step passes to the page.
            auto saving = update(std::move(stored));
            co_await std::move(saving);
        },
        .addToWatchList =
            [](QString symbol) {
                // The symbol goes in as the only preselected stock, with an empty suggested name.
                launch(nullptr, watch_list_v2::watchListV2Injector()
                                    .create<watch_list_v2::WatchListV2Navigator>()
                                    ->toCreateWatchList({}, {symbol}));
            },
        .toTradingScreen =
            [](market::StockTradeRequest request) {
                trading::TradingScreenParams params;
                // The request says only whether it is a sale, so everything else becomes a buy
                // order. The remaining parts are moved out of the request, which this hook owns as
                // a by-value parameter.
                params.side =
                    request.sell ? buysell::OrderBuySell::Sell : buysell::OrderBuySell::Buy;
                params.quote = std::move(request.stock);
                params.companyDetail = std::move(request.companyDetail);
                params.cwDetail = std::move(request.cwDetail);
                params.holding = std::move(request.holding);
                // The parameters travel as the route's argument, so the page registered under this
                // name must expect exactly this type.
                launch(nullptr, wiringNavigation().push(QStringLiteral("/trading_detail"),
                                                        std::move(params)));
            },
        .communityTab = {},
    });
}

void wiringPortfolio(RouteTable &table, AppChangeNotifier &appState)
{
    portfolio::setPortfolioNavigatorHooks({
        .showPortfolioTab =
            [] {
                // The tab called categories is the one that wiringMainTabPages fills with the
                // portfolio page.
                locator().get<screens::MainTabBarViewModel>().changeTab(
                    screens::MainTabBarItem::categories);
            },
        .toMarketTab = [] { market::marketInjector().get<market::MarketPlaceNavigator>().start(); },
        .verified = wiringVerified(appState),
        .stockDetail =
            [](QString symbol, std::optional<market::CWDetail> terms) {
                // The optional terms are forwarded as they are; the home's shortcut to the same
                // page leaves them out.
                market::marketInjector().get<market::MarketPlaceNavigator>().toStockDetail(
                    std::move(symbol), std::move(terms));
            },
        .groupDetail =
            [](QString code) {
                market::marketInjector().get<market::MarketPlaceNavigator>().toGroupDetail(
                    std::move(code));
            },
        .trading = {},
    });
    // The hooks are set before the pages are registered, so a page opened from the table finds
    // them in place.
    portfolio::registerPortfolioPages(table, locator().get<NavigationServiceType>());
}

} // namespace

void wireFeatures(RouteTable &table, AppChangeNotifier &appState)
{
    // The hooks and data sources of the first half are set before most pages enter the table.
    // Search and portfolio set theirs together with their pages further down. A new feature should
    // likewise get its hooks before one of its pages can be opened.
    authentication::configureLogin(authentication::LoginAppHooks{
        .forceUpdateStream = [&appState] { return appState.forceUpdateStream(); },
        .savingProfileCreatedAt = {},
        .openFacebook =
            [] {
                launch(nullptr,
                       UrlAppHelper::openFacebook(UrlAppHelper::settings().facebookPageNameUrl));
            },
        .sendSupportEmail = [] { UrlAppHelper::sendEmail(); },
        .callHotline = {},
    });
    // A function is passed instead of the client itself, so the client in use is looked up each
    // time. Replacing the installed clients thus needs no new wiring here.
    ekyc::setEkycDocumentClient(
        []() -> firestore::DocumentClient & { return *platformClients().documents; });
    ekyc::setEkycImageStorage([]() -> StorageClient & { return *platformClients().storage; });
    wiringTotp(appState);
    market::configureMarket(
        {.documents = []() -> firestore::DocumentClient & { return *platformClients().documents; },
         .selectMarketTab =
             [] {
                 locator().get<screens::MainTabBarViewModel>().changeTab(
                     screens::MainTabBarItem::marketPlace);
             }});
    magazine::setMagazineDocumentClient(
        []() -> firestore::DocumentClient & { return *platformClients().documents; });
    // The portfolio's wallet joins once the portfolio holds one.
    buysell::configureBuySell(
        {.documents = []() -> firestore::DocumentClient & { return *platformClients().documents; },
         .userId = []() -> std::optional<QString> {
             // Read at each use, so after a change of user the order feature sees the new uid, and
             // none after a sign-out.
             const auto user = locator().get<AuthenticationService>().currentUser();
             return user ? std::optional<QString>(user->uid) : std::nullopt;
         },
         .currentWallet = {}});
    buysell::registerOrderHistoryNavigators(buysell::buySellInjector());
    (void)FirebaseInAppMessageService::share();
    wiringWatchLists();
    wiringStockScreen();
    wiringNotifications(appState);

    screens::registerWalkthroughPages(table);
    authentication::registerLoginPages(table);
    authentication::registerRegistrationPages(table);
    authentication::registerOnboardingPages(table);
    ekyc::registerEkycStepPages(table);
    ekyc::registerEkycQuestionPages(table);
    totp::registerTotpPages(table);
    // Order entry confirms against the same e-mail identity as the TOTP wiring, through the one
    // function above.
    wireOrderEntry(table, &wiringEmailIdentity);
    wirePortfolioOrders();
    buysell::registerOrderHistoryPages(table);
    registerMainTabBarPage(table, appState);
    market::registerMarketPages(table);
    wiringSearch(table, appState);
    watch_list::registerWatchListPages(table);
    watch_list_v2::registerWatchListV2Pages(table);
    wiringPortfolio(table, appState);
    screens::registerPdfViewerPage(table);
    // The navigation service is fetched now and passed on by the caller, so it has to be
    // registered before this runs.
    promotion::registerPromotionPages(table, locator().get<NavigationServiceType>());
}

void clearUserSessionState()
{
    // These values are reached through free functions and belong to no page, so closing the pages
    // does not remove them. They have to be cleared between two users, or the next one would start
    // with the answers and captures of the one before.
    ekyc::clearAnswerQuestionState();
    ekyc::clearIsFromCongratulationFinish();
    ekyc::clearEkycCaptureValues();
}

} // namespace tovra
