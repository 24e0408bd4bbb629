// Starts the sandbox in-process, runs the application offscreen and writes one PNG per route
// that has a page, plus the splash and the first route, and an index of them. Fails (exit 1)
// naming every route whose page did not appear.
//
//   screenshot_tour [-h|--help] [--closed] [--language vi|en] [output folder]
//   (default folder: build/screens/tour)

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/app_localization.h"
#include "app/app_scope.h"
#include "app/main_window.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "contest_tour.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "ekyc_capture_tour.h"
#include "features/market/stock_kit/stock_list/stock_list_screen_v2.h"
#include "features/market/ui/market_news/news_screen.h"
#include "features/market/ui/market_place/market_horizontal_session.h"
#include "features/market/ui/market_place/market_place_screen.h"
#include "features/search_global/ui/global_search_bloc.h"
#include "features/search_global/ui/global_search_screen.h"
#include "home_tour.h"
#include "notification_tour.h"
#include "order_book_tour.h"
#include "order_flow_tour.h"
#include "platform/cache/cache_service.h"
#include "platform/identity/identity_client.h"
#include "platform/platform_clients.h"
#include "portfolio_tour.h"
#include "premium_tour.h"
#include "promotion_tour.h"
#include "sandbox_market_rules.h"
#include "sandbox_server.h"
#include "screens/main_tab_bar/main_tab_bar_item.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "shared/config/flavor.h"
#include "stock_detail_tour.h"
#include "tour_arguments.h"
#include "trading_form_tour.h"
#include "watch_list_tour.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_table.h"

#include <QApplication>
#include <QCoroTimer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

struct Shot
{
    QString file;
    QString route;
    QString note;
};

void tourLog(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

/// Runs the event loop until `done` or the time-out; false on time-out.
bool tourWait(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void tourSettle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Outside an event loop nothing else deletes what was left to deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QString tourFileName(int index, const QString &name)
{
    QString safe;
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            safe += c;
        else if (!safe.endsWith(QLatin1Char('_')))
            safe += QLatin1Char('_');
    }
    while (safe.startsWith(QLatin1Char('_')))
        safe.remove(0, 1);
    return QStringLiteral("%1_%2.png").arg(index, 3, 10, QLatin1Char('0')).arg(safe);
}

/// The sandbox serves everything on one port; the settings are read when first asked for.
void tourPointAt(const QString &base, quint16 ntpPort)
{
    const auto set = [](const char *name, const QString &value) { qputenv(name, value.toUtf8()); };
    set("TOVRA_BACKEND_URL", base + QStringLiteral("/api/"));
    set("TOVRA_IDENTITY_URL", base + QStringLiteral("/identitytoolkit.googleapis.com/v1/"));
    set("TOVRA_SECURETOKEN_URL", base + QStringLiteral("/securetoken.googleapis.com/v1/token"));
    set("TOVRA_DOCUMENTS_URL",
        base + QStringLiteral("/v1/projects/tovra/databases/(default)/documents/"));
    QString ws = base;
    ws.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    set("TOVRA_LISTEN_URL", ws + QStringLiteral("/listen"));
    set("TOVRA_STORAGE_URL", base + QStringLiteral("/v0/b/tovra.appspot.com/o"));
    set("TOVRA_NTP_HOST", QStringLiteral("127.0.0.1"));
    set("TOVRA_NTP_PORT", QString::number(ntpPort));
    set("TOVRA_TOTP_TERMS_URL", base + QStringLiteral("/public/smart_otp_terms.pdf"));
    // The blog, chat, GIF and rules addresses follow the sandbox's port; their keys are shared
    // settings of both sides, as the run script makes them.
    set("TOVRA_SANDBOX_PORT", QString::number(QUrl(base).port()));
    for (const char *key : {"TOVRA_BLOG_API_KEY", "TOVRA_GIF_API_KEY", "TOVRA_SUPPORT_CHAT_KEY"}) {
        if (qEnvironmentVariableIsEmpty(key))
            set(key, QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
}

/// A 1920 x 1080 offscreen screen, so the window gets the sizes of a common desktop.
void tourOffscreenScreen(const QString &folder)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const QString config = QDir(folder).filePath(QStringLiteral("offscreen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens":[{"name":"tour","x":0,"y":0,"width":1920,"height":1080,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        file.close();
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
}

/// The name of the topmost page (dialogs, sheets and the loading overlay sit above pages).
/// The name of the top page when it was pushed above the first `below` routes, else none. A route
/// pushed without settings carries no name: its page shows as an empty name.
std::optional<QString> tourPushedPageName(const tovra::NavigationService &navigation, int below)
{
    for (int i = navigation.routeCount() - 1; i >= below; --i) {
        if (navigation.routeKind(i) == tovra::RouteKind::Page)
            return navigation.routeName(i).value_or(QString());
    }
    return std::nullopt;
}

/// Signs the demo user in (a seeded sandbox account) and loads the user data; `done` is set either
/// way.
QCoro::Task<> tourSignIn(tovra::IdentityClient &identity, bool *done)
{
    try {
        co_await identity.signInWithEmailAndPassword(QStringLiteral("demo@tovra.vn"),
                                                     QStringLiteral("Tovra@2026"));
        co_await tovra::CacheService::shared().cacheEmail(QStringLiteral("demo@tovra.vn"));
        // The application state holds the user information, as after a sign-in through the pages.
        co_await tovra::locator().get<tovra::AppChangeNotifier>().fetchUserData();
    } catch (...) {
        tourLog(QStringLiteral("demo sign-in failed"));
    }
    *done = true;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    tourOffscreenScreen(work.path());
    tovra::setAppFlavor(tovra::FlavorType::prod);
    QApplication application(argc, argv);
    QString optionError;
    const auto options = tovra::tour::parseTourOptions(application.arguments(), &optionError);
    if (!options || options->help) {
        if (!options)
            tourLog(optionError);
        tourLog(tovra::tour::tourUsage());
        return options ? 0 : 2;
    }
    const QString output = options->outputFolder;
    QDir().mkpath(output);
    const QDir outDir(output);

    // 10:00 of the next trading day, in the session; or 18:00 of that day, after the close.
    const qint64 morningMs =
        tovra::sandbox::marketNextTradingMorningMs(QDateTime::currentMSecsSinceEpoch());
    const qint64 clockStartMs = options->closedMarket ? morningMs + 8 * 3600 * 1000 : morningMs;
    tovra::sandbox::SandboxServer sandbox(
        {.port = 0,
         .ntpPort = 0,
         .dataDir = QDir(work.path()).filePath(QStringLiteral("sandbox")),
         // A ticking market, so the pages show moving prices in the session.
         .marketPaceMs = 1000,
         .clockStartMs = clockStartMs});
    if (!sandbox.start()) {
        tourLog(QStringLiteral("sandbox: ") + sandbox.errorString());
        return 1;
    }
    tourPointAt(sandbox.baseUrl(), sandbox.ntpPort());
    tovra::initUi();

    std::vector<Shot> shots;
    const auto save = [&](QWidget &widget, const QString &route, const QString &note) {
        const QString file = tourFileName(int(shots.size()), route);
        if (!widget.grab().save(outDir.filePath(file)))
            tourLog(QStringLiteral("could not write ") + file);
        shots.push_back({file, route, note});
    };

    // Chosen as on the language page in an earlier run: the start-up finds it saved.
    const QString appFolder = QDir(work.path()).filePath(QStringLiteral("app"));
    QDir().mkpath(appFolder);
    tovra::initLocalization(appFolder);
    tovra::setAppLocale(options->language);

    QPointer<tovra::MainWindow> windowGuard;
    auto window = std::make_unique<tovra::MainWindow>([&windowGuard, &save, &appFolder] {
        // The splash is on screen when start-up begins.
        if (windowGuard)
            save(*windowGuard, QStringLiteral("splash"), QStringLiteral("splash screen"));
        return tovra::initializeApp({appFolder, windowGuard.data()});
    });
    windowGuard = window.get();
    window->show();

    if (!tourWait([&] { return window->switcher().isSwitched(); }, 30000)) {
        tourLog(QStringLiteral("start-up did not finish"));
        return 1;
    }
    auto *app = qobject_cast<tovra::MyApp *>(window->switcher().child());
    tourWait([&] { return app && app->isStarted(); }, 5000);
    tourSettle(300);
    save(*window, app ? app->initialRoute() : QStringLiteral("first_route"),
         QStringLiteral("first route after start-up"));

    // The pages show the demo user's data.
    tovra::IdentityClient &identity = *tovra::platformClients().identity;
    bool signedIn = false;
    auto signInTask = tourSignIn(identity, &signedIn);
    tourWait([&] { return signedIn; }, 10000);

    tovra::NavigationService &navigation = app->navigation();
    const tovra::RouteTable &table = navigation.routeTable();
    QStringList missing;
    // Every route with a page; the main tab bar has its own shots below.
    for (const tovra::RouteEntry &entry : table.entries()) {
        if (!table.hasPage(entry.name) || entry.name == QLatin1String("main_tab_bar"))
            continue;
        const int before = navigation.routeCount();
        auto route = navigation.pushLink(entry.name, tovra::tour::sampleArgument(entry.name));
        tourSettle(600);
        const std::optional<QString> shown = tourPushedPageName(navigation, before);
        // A page with settings of its own carries its own name on the stack.
        const QString expected = entry.settingsRule == tovra::RouteSettingsRule::None ? QString()
                                 : entry.settingsRule == tovra::RouteSettingsRule::Own
                                     ? entry.ownName
                                     : entry.name;
        if (shown == expected) {
            save(*window, entry.name, QString());
        } else {
            // A page that needs an argument the tour lacks never shows: say so, never picture
            // whatever lies below instead.
            tourLog(QStringLiteral("route %1: its page did not appear (on top: %2)")
                        .arg(entry.name, shown ? *shown : QStringLiteral("what lay below")));
            missing.append(entry.name);
        }
        while (navigation.routeCount() > before)
            navigation.pop();
        tourSettle(100);
    }

    // The main tab bar on each of its tabs.
    {
        const QString tabBarRoute = QStringLiteral("main_tab_bar");
        const int before = navigation.routeCount();
        auto tabBar = navigation.pushLink(tabBarRoute);
        tourSettle(600);
        if (tourPushedPageName(navigation, before) == tabBarRoute) {
            // The tabs themselves: without the terms dialog and the search tour over them.
            while (navigation.routeCount() > before + 1)
                navigation.pop();
            auto &viewModel = tovra::locator().get<tovra::screens::MainTabBarViewModel>();
            // The home page asks for the search tour once its preference has been read; the
            // first-time tour, started first, goes before it.
            tourWait([&] { return viewModel.showSearchTour(); }, 3000);
            tourSettle(300);
            if (viewModel.showFirstTimeTour()) {
                save(*window, tabBarRoute, QStringLiteral("first-time tour"));
                viewModel.setShowFirstTimeTour(false);
                tourSettle(600);
            }
            save(*window, tabBarRoute, QStringLiteral("search tour"));
            viewModel.setShowSearchTour(false);
            for (const tovra::screens::MainTabBarItem item : tovra::screens::kMainTabBarItems) {
                viewModel.changeTab(item);
                tourSettle(800); // the bottom bar follows the page 500 ms later
                save(*window, tabBarRoute, tovra::screens::toString(item));
            }
        } else {
            tourLog(QStringLiteral("route main_tab_bar: its tabs did not appear"));
            missing.append(tabBarRoute);
        }
        while (navigation.routeCount() > before)
            navigation.pop();
        tourSettle(100);
    }

    // The market tab as a page of its own, and the news screen it opens, which has no route
    // name; both with the sandbox's moving prices.
    {
        const int before = navigation.routeCount();
        auto *market = new tovra::market::MarketPlaceScreen();
        auto marketRoute = navigation.pushPage(market);
        tourSettle(2500);
        save(*window, QStringLiteral("market_tab"),
             QStringLiteral("market tab, live sandbox data"));
        // Further down: the warrant and ETF strips.
        const QList<tovra::market::MarketHorizontalSession *> strips =
            market->findChildren<tovra::market::MarketHorizontalSession *>();
        auto *body = market->findChild<tovra::ScrollPage *>();
        if (!strips.isEmpty() && body) {
            body->ensureWidgetVisible(strips.first(), 0, 120);
            tourSettle(600);
            save(*window, QStringLiteral("market_tab"),
                 QStringLiteral("market tab, the warrant and ETF strips"));
        }
        tovra::market::NewsScreen::push(market->bloc());
        tourSettle(1500);
        save(*window, QStringLiteral("market_news"), QStringLiteral("market news screen"));
        while (navigation.routeCount() > before)
            navigation.pop();
        tourSettle(100);
    }

    // The stock list in its other layouts (the standalone page has its route above): picking
    // for a watch list past its limit, a group's embedded list and the contest's trading picker.
    {
        namespace market = tovra::market;
        const int before = navigation.routeCount();
        QStringList held;
        for (const char *symbol : {"ACB", "BID", "CTG", "FPT", "GAS", "HPG", "MBB", "MSN", "MWG",
                                   "PLX", "SAB", "SSI", "TCB", "VCB", "VHM"})
            held.append(QString::fromLatin1(symbol));
        auto *picker = new market::StockListScreenV2(
            {.watchList = market::StockListWatchList{QStringLiteral("tour"),
                                                     QStringLiteral("Ngân hàng"), held},
             .showFunctions = true,
             .onBack = [&navigation] { navigation.pop(); }});
        auto pickerRoute = navigation.pushPage(picker);
        tourSettle(2000);
        for (const char *symbol : {"BCM", "BVH", "GVR", "HDB", "LPB", "SHB"})
            picker->tapStatus(QString::fromLatin1(symbol));
        tourSettle(600);
        save(*window, QStringLiteral("/market/stock_list"),
             QStringLiteral("picker for a watch list of 15: 21/20"));
        picker->pressAdd();
        tourSettle(400);
        save(*window, QStringLiteral("/market/stock_list"), QStringLiteral("picker refuses add"));
        navigation.pop();
        tourSettle(200);
        auto *embedded = new market::StockListScreenV2({.sector = QStringLiteral("vn30")});
        auto embeddedRoute = navigation.pushPage(embedded);
        tourSettle(2000);
        save(*window, QStringLiteral("stock_list_embedded"),
             QStringLiteral("group vn30, embedded"));
        navigation.pop();
        auto *trading = new market::StockListScreenV2({.isTrading = true, .hideCwAndEtf = true});
        auto tradingRoute = navigation.pushPage(trading);
        tourSettle(2000);
        save(*window, QStringLiteral("stock_list_trading"),
             QStringLiteral("trading picker of the contest wallet: no warrants or ETFs"));
        while (navigation.routeCount() > before)
            navigation.pop();
        tourSettle(100);
    }

    // The global search: its initial view, then the combined results and each result tab.
    {
        namespace search = tovra::search_global;
        const int before = navigation.routeCount();
        auto *initial = new search::GlobalSearchScreen(
            app->scope().liveStockBloc(), {.onBack = [&navigation] { navigation.pop(); }});
        auto initialRoute = navigation.pushPage(initial);
        tourSettle(2500);
        save(*window, QStringLiteral("/global_search_screen"), QStringLiteral("initial view"));
        navigation.pop();
        tourSettle(200);
        auto *results = new search::GlobalSearchScreen(
            app->scope().liveStockBloc(),
            {.keyword = QStringLiteral("hpg"), .onBack = [&navigation] { navigation.pop(); }});
        auto resultsRoute = navigation.pushPage(results);
        tourSettle(2500);
        save(*window, QStringLiteral("/global_search_screen"), QStringLiteral("tab all: hpg"));
        const std::array<std::pair<search::SearchType, const char *>, 6> tabs{{
            {search::SearchType::company, "ngan hang"},
            {search::SearchType::post, "ngan hang"},
            {search::SearchType::user, "ngan hang"},
            {search::SearchType::room, "ngan hang"},
            {search::SearchType::news, "ngan hang"},
            {search::SearchType::edu, "chung"},
        }};
        for (const auto &[type, keyword] : tabs) {
            results->bloc().add(search::SubmitSearchByKeywordEvent{QString::fromLatin1(keyword)});
            results->bloc().add(search::SetSearchTargetEvent{type});
            tourSettle(1500);
            save(*window, QStringLiteral("/global_search_screen"),
                 search::searchTypeText(type) + QStringLiteral(": ") + QLatin1String(keyword));
        }
        while (navigation.routeCount() > before)
            navigation.pop();
        tourSettle(100);
    }
    tovra::tour::tourStockDetails(
        navigation, *window,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    // The order form in its four layouts.
    tovra::tour::tourTradingForms(
        navigation,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);
    // The processing screen with each kind of result.
    tovra::tour::tourOrderResults(
        navigation,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    // The order list, order details and a fill over sample orders.
    tovra::tour::tourOrderBook(
        navigation,
        [&](QWidget &, const QString &name, const QString &note) { save(*window, name, note); },
        tourSettle);
    // The portfolio tab's pages with the demo user's wallet.
    tovra::tour::tourPortfolioTab(
        navigation,
        [&](QWidget &, const QString &name, const QString &note) { save(*window, name, note); },
        tourSettle);

    // The identity capture's steps, a picture file standing in for the camera.
    tovra::tour::tourEkycCapture(
        navigation, *window, QDir::tempPath(),
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    tovra::tour::tourWatchLists(
        navigation, app->scope().liveStockBloc(), *window,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    tovra::tour::tourHome(
        navigation, tovra::locator().get<tovra::AppChangeNotifier>(), *window,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    tovra::tour::tourNotifications(
        navigation, *window,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    tovra::tour::tourPromotions(
        navigation, *window,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    tovra::tour::tourPremium(
        navigation, *window,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    tovra::tour::tourContest(
        navigation, *window,
        [&](QWidget &shown, const QString &name, const QString &note) { save(shown, name, note); },
        tourSettle);

    // A shared dialog over the first route, with a Vietnamese text from the translations.
    navigation.showMessageDialog(tovra::i18n(QStringLiteral("error_network")));
    tourSettle(600);
    save(*window, QStringLiteral("message_dialog"),
         QStringLiteral("shared message dialog, Vietnamese text"));
    navigation.pop();
    tourSettle(100);

    QFile index(outDir.filePath(QStringLiteral("index.md")));
    if (index.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&index);
        out << "# Screenshot tour\n\n| file | route | note |\n|---|---|---|\n";
        for (const Shot &shot : shots)
            out << "| " << shot.file << " | " << shot.route << " | " << shot.note << " |\n";
        out << "\n";
        for (const Shot &shot : shots)
            out << "## " << shot.route << "\n\n![" << shot.route << "](" << shot.file << ")\n\n";
    }
    tourLog(QStringLiteral("%1 screenshots in %2").arg(shots.size()).arg(outDir.absolutePath()));
    if (!missing.isEmpty())
        tourLog(QStringLiteral("pages that did not appear: ") + missing.join(QStringLiteral(", ")));

    window.reset();
    tovra::locator().reset();
    tovra::releasePlatformClients();
    sandbox.stop();
    return missing.isEmpty() ? 0 : 1;
}
