/*
 * Turns the start options into the finished root widget, in an order where each step uses what
 * earlier ones set up. The data folder comes first, then the platform clients, configuration and
 * backend environment; registry, device and translations follow together. With the registry
 * filled, the image services and features are connected, the first route is chosen, and MyApp is
 * built on it. An exception in an awaited step ends the whole sequence, and no widget is returned.
 */
#include "app/startup.h"

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/app_fonts.h"
#include "app/app_localization.h"
#include "app/device_helper.h"
#include "app/first_route.h"
#include "app/locator_setup.h"
#include "app/my_app.h"
#include "app/startup_probe.h"
#include "app/wiring/wire_features.h"
#include "core/registry/container.h"
#include "platform/cache/cache_service.h"
#include "platform/downloads/document_downloads.h"
#include "platform/platform_clients.h"
#include "platform/services/firebase_storage_service.h"
#include "shared/config/config.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/images/image_url_services.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/theme/theme_scroll_bars.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace tovra {

namespace {

// Wraps a plain call as a task so that it can be awaited beside the other two. It never suspends,
// so its work is done by the time the call returns.
QCoro::Task<> startupLocalization(QString dataFolder)
{
    initLocalization(dataFolder);
    co_return;
}

} // namespace

QString defaultDataFolder()
{
    const QString fromEnv = qEnvironmentVariable("TOVRA_DATA_DIR");
    // An environment value takes the place of the platform's folder, but a folder given in the
    // start options goes before both.
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void initUi()
{
    loadAppFonts();
    installThemeScrollBars();
}

QCoro::Task<std::unique_ptr<QWidget>> initializeApp(StartupOptions options)
{
    const QString dataFolder =
        options.dataFolder.isEmpty() ? defaultDataFolder() : options.dataFolder;
    // The folder is created before the clients below are given its path.
    QDir().mkpath(dataFolder);
    DocumentDownloads::setDataFolder(dataFolder);

    startupMark("initializeApp");
    installPlatformClients(co_await createPlatformClients(dataFolder));
    startupMark("platform clients");
    if (Config::appVersion().isEmpty())
        co_await Config::init();
    else
        Config::initTimeOffset(); // a second start in one process (tests, tools)
    startupMark("config");
    installBackendEnvironment(platformClients());
    CacheService::shared().setVietnamNow([] { return datetime_helper::getVNTimeNow(); });

    // The window's own screen is preferred, since it may differ in height from the primary one.
    // With no screen at all the size set-up is skipped.
    const QScreen *screen = options.window && options.window->screen()
                                ? options.window->screen()
                                : QGuiApplication::primaryScreen();
    if (screen)
        SizeConfig::initWindowSize(screen->geometry().height());

    // Started together; none of the three uses what another one sets up.
    auto registry = setupLocator();
    auto device = device_helper::initPlatformState();
    auto localization = startupLocalization(dataFolder);
    // The tasks begin when they are called, so awaiting them one by one does not run them one
    // after another. All three have to end before the registry is used below.
    co_await std::move(registry);
    co_await std::move(device);
    co_await std::move(localization);
    startupMark("registry, device id, translations");
    // Company logos and stored pictures resolve their addresses through the cache and storage.
    setImageUrlServices(
        platformImageUrlServices(CacheService::shared(), locator().get<FirebaseStorageService>()));

    AppChangeNotifier &appState = locator().get<AppChangeNotifier>();
    // The routes are in the table before MyApp exists, because it pushes the first route as soon
    // as it is shown with a size.
    wireFeatures(
        dynamic_cast<NavigationService &>(locator().get<NavigationServiceType>()).routeTable(),
        appState);
    startupMark("features wired");
    const QString firstRoute = co_await chooseFirstRoute(appState);
    startupMark("first route chosen");
    auto app = std::make_unique<MyApp>(firstRoute);
    startupMark("application built");
    // Ownership passes to the caller as a QWidget; the page has no parent until the caller places
    // it.
    co_return app;
}

} // namespace tovra
