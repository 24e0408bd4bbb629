/*
 * Joins the pages to the window that holds them. Show and resize events lead to the page wrapper,
 * which refreshes the layout scaling and, on its first run with a visible, non-empty widget, sizes
 * the window and pushes the first route. The lifecycle has two sources, the application state and
 * an event filter on the top-level window; both end in didChangeAppLifecycleState, where m_paused
 * drops repeats. The same filter keeps WindowSeen up to date, and FirstFrame is released by the
 * first paint of a page or by a window that cannot be seen.
 */
#include "app/my_app.h"

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/app_scope.h"
#include "app/first_route.h"
#include "app/startup_probe.h"
#include "core/first_frame.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/window_seen.h"
#include "platform/platform_clients.h"
#include "platform/storage/preference_store.h"
#include "shared/config/config.h"
#include "shared/layout/size_config.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/theme/theme_bloc.h"
#include "widgets/theme/theme_model.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <any>

namespace tovra {

namespace {

NavigationService &myAppNavigation()
{
    // The cast is to a reference, so a registered service of another type throws std::bad_cast
    // here instead of giving a null to check.
    return dynamic_cast<NavigationService &>(locator().get<NavigationServiceType>());
}

AppScope::PreferenceReader myAppThemePreferences()
{
    // Without platform clients each key reads as "not stored". Otherwise the reader holds a share
    // of the store, which therefore lives at least as long as the reader.
    if (!hasPlatformClients())
        return [](const QString &) -> std::optional<bool> { return std::nullopt; };
    std::shared_ptr<PreferenceStore> preferences = platformClients().preferences;
    return [preferences](const QString &key) -> std::optional<bool> {
        return preferences ? preferences->getBool(key) : std::nullopt;
    };
}

/// Lets the work waiting for the first frame go once a page of the application has been
/// painted: the page in front hides the application's own background, so any paint counts.
class FirstPaintWatcher final : public QObject
{
public:
    explicit FirstPaintWatcher(QWidget &app) : QObject(&app), m_app(app)
    {
        // Installed on the application because the paint events go to the page widgets, not to
        // MyApp alone. Being a child of MyApp, the watcher is destroyed with it if no page is ever
        // painted.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *painted = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && painted &&
            (painted == &m_app || m_app.isAncestorOf(painted)) && !m_seen) {
            m_seen = true;
            qApp->removeEventFilter(this);
            // After this pass, whose frame then is out.
            startupMark("first paint of a page");
            // A zero timer runs after the paint now being delivered has returned. With the watcher
            // as context, the call is dropped if the watcher is destroyed first.
            QTimer::singleShot(0, this, [this] {
                startupMark("first frame out");
                FirstFrame::shared().setOut();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_app;
    bool m_seen = false;
};

} // namespace

// The scope is built from m_appState, so that member has to stay declared before m_scope in the
// class: members are initialised in declaration order, whatever the order of this list.
MyApp::MyApp(QString initialRoute, QWidget *parent)
    : QWidget(parent)
    , m_appState(locator().get<AppChangeNotifier>())
    , m_navigation(myAppNavigation())
    , m_scope(std::make_unique<AppScope>(m_appState, myAppThemePreferences()))
    , m_initialRoute(std::move(initialRoute))
{
    setObjectName(QStringLiteral("MyApp"));
    ThemeModel::init();
    applyTheme();
    connect(&m_scope->themeBloc(), &CoreChangeNotifier::changed, this, [this] { applyTheme(); });

    m_navigation.setHost(this);
    m_navigation.installSnackBarPresenter();
    m_navigation.setRootRoute(&rootRoute);
    if (!FirstFrame::shared().isOut())
        new FirstPaintWatcher(*this);

    // Hidden and suspended both count as a pause. Inactive is passed on but changes nothing, so
    // losing focus alone does not stamp the inactive time.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                switch (state) {
                case Qt::ApplicationActive:
                    didChangeAppLifecycleState(AppLifecycleState::resumed);
                    break;
                case Qt::ApplicationHidden:
                case Qt::ApplicationSuspended:
                    didChangeAppLifecycleState(AppLifecycleState::paused);
                    break;
                case Qt::ApplicationInactive:
                    didChangeAppLifecycleState(AppLifecycleState::inactive);
                    break;
                }
            });
}

MyApp::~MyApp()
{
    // Another MyApp may have become the host in the meantime; its registration must survive the
    // destruction of this one.
    if (m_navigation.host() == this)
        m_navigation.setHost(nullptr);
}

void MyApp::applyTheme()
{
    static const ThemeModel model;
    // The current theme is replaced first, since both palettes below take their colour from it.
    ThemeModel::setCurrent(model.themeFor(m_scope->themeBloc().dark()));
    // On the application's palette too: a widget with its own style sheet takes its colours from
    // there, not from its parent, and would fill with Qt's grey.
    QPalette application = QApplication::palette();
    application.setColor(QPalette::Window, ThemeModel::current().scaffoldBackgroundColor);
    QApplication::setPalette(application);
    QPalette background = palette();
    background.setColor(QPalette::Window, ThemeModel::current().scaffoldBackgroundColor);
    setPalette(background);
    setAutoFillBackground(true);
    update();
}

void MyApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The top-level window is looked up on show because the constructor runs before the widget is
    // placed in its final parent; a later move to another window is picked up at the next show.
    watchLifecycle();
    runPageWrapper();
}

void MyApp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    runPageWrapper();
}

void MyApp::runPageWrapper()
{
    // Geometry may be set while the widget is still hidden. Such a resize stops here, and the show
    // event that follows does the work with the size already in place.
    if (!isVisible() || size().isEmpty())
        return;
    // Fonts are pixel-sized, so the system text size has no effect on the pages.
    Dimens::setMediaQueryData(0, 0, devicePixelRatioF(), width());
    SizeConfig::init(QSizeF(size()));
    initWindowSize();
    // The scaling above is ready before the first page is built. The flag is set before the push,
    // so a resize during the push cannot push the route twice.
    if (!m_started) {
        m_started = true;
        m_scope->startDailyChallengePublic();
        launch(this, m_navigation.pushLink(m_initialRoute));
        startupMark("first route pushed");
        Q_EMIT started();
    }
}

void MyApp::initWindowSize()
{
    if (m_windowSized)
        return;
    // Set ahead of the checks and the resize: the attempt is made once, even if it returns early,
    // and a resize event caused below finds it done. Later size changes by the user are therefore
    // left alone.
    m_windowSized = true;
    if (SizeConfig::appHeight() <= 0)
        return;
    QWidget *top = window();
    if (top == this)
        return;
    top->setMaximumSize(qRound(SizeConfig::maxWidth()), qRound(SizeConfig::maxHeight()));
    top->setMinimumSize(qRound(SizeConfig::minWidth()), qRound(SizeConfig::minHeight()));
    top->resize(qRound(SizeConfig::appWidth()), qRound(SizeConfig::appHeight()));
}

void MyApp::watchLifecycle()
{
    QWidget *top = window();
    // As its own top-level window, MyApp installs no filter. For a new window the filter moves
    // over, so events of the old one no longer count.
    if (top == m_watchedWindow || top == this)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    top->installEventFilter(this);
    // Reported at once, because the window may have been shown or minimised before the filter was
    // on it.
    reportWindowSeen();
}

void MyApp::reportWindowSeen()
{
    const bool seen =
        m_watchedWindow && m_watchedWindow->isVisible() && !m_watchedWindow->isMinimized();
    WindowSeen::shared().setSeen(seen);
    // A window that starts minimised draws no frame: nothing waits for one.
    if (!seen)
        FirstFrame::shared().setOut();
}

bool MyApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow) {
        switch (event->type()) {
        case QEvent::WindowStateChange: {
            const bool minimized = m_watchedWindow->windowState() & Qt::WindowMinimized;
            didChangeAppLifecycleState(minimized ? AppLifecycleState::paused
                                                 : AppLifecycleState::resumed);
            reportWindowSeen();
            break;
        }
        case QEvent::Show:
        case QEvent::Hide:
            reportWindowSeen();
            break;
        default:
            break;
        }
    }
    // The events are observed and then passed to the base class, so the window still handles them
    // itself.
    return QWidget::eventFilter(watched, event);
}

void MyApp::didChangeAppLifecycleState(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed:
        // A desktop window regains focus far more often than it is restored; only a return
        // from a pause counts as a resume.
        if (!m_paused)
            return;
        m_paused = false;
        Config::initTimeOffset();
        // Both tasks are started from a plain function, which returns without waiting for them to
        // end.
        launch(this, m_appState.checkAppSession());
        launch(this, m_appState.refreshTokenWhenAutoRenew());
        break;
    case AppLifecycleState::paused:
        // Minimising may be reported by the window filter and again by the application state. The
        // second report finds m_paused true and returns, so one pause stamps the inactive time
        // once, at its start.
        if (m_paused)
            return;
        m_paused = true;
        m_appState.updateTimeInactive();
        break;
    case AppLifecycleState::inactive:
    case AppLifecycleState::detached:
        break;
    }
}

} // namespace tovra
