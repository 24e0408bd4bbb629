/*
 * Checks the application's root widget and the splash screen shown before it. The MyApp tests open
 * it in a real window on top of the state fixture and follow window sizes, page background,
 * first-frame work and the sign-out after a pause. The switcher tests need no fixture: they pass
 * in a coroutine that builds the start-up page and watch when the splash gives way to it.
 */
#include "app/my_app.h"

#include "app/splash_screen.h"
#include "app/splash_screen_switcher.h"
#include "app_state_fixture.h"
#include "core/first_frame.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QCoroSignal>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::test {
namespace {

class MyAppTest : public AppStateTest
{
protected:
    MyApp *openApp(const QString &route)
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The window owns the app through the parent link, so the returned pointer is valid only
        // until m_window is reset.
        auto *app = new MyApp(route, m_window.get());
        layout->addWidget(app);
        m_window->resize(300, 500);
        m_window->show();
        drainEvents();
        return app;
    }

    void TearDown() override
    {
        // The window and the app inside it must go before the base class resets the notifier and
        // detaches the navigator; as a plain member the window would outlive both.
        m_window.reset();
        AppStateTest::TearDown();
    }

    std::unique_ptr<QWidget> m_window;
};

TEST_F(MyAppTest, SizesTheWindowOnceAndRescalesAtEveryResize)
{
    // The 1080 comes back as the window's height, with half of it, 540, as the width. The minimum
    // of 420 by 840 keeps the same ratio, and the maximum height is 2160, twice the initial one.
    // The 300 by 500 set by openApp lies below the minimum and must not remain.
    SizeConfig::initWindowSize(1080);
    MyApp *app = openApp(QStringLiteral("login"));

    EXPECT_TRUE(app->isStarted());
    EXPECT_EQ(topRoute(), QStringLiteral("login"));
    EXPECT_EQ(m_window->size(), QSize(540, 1080));
    EXPECT_EQ(m_window->minimumSize(), QSize(420, 840));
    EXPECT_EQ(m_window->maximumSize(), QSize(540, 2160));
    EXPECT_DOUBLE_EQ(SizeConfig::screenWidth(), app->width());

    m_window->resize(540, 1500);
    drainEvents();
    EXPECT_EQ(m_window->size(), QSize(540, 1500));
    EXPECT_DOUBLE_EQ(SizeConfig::screenHeight(), 1500);
    // The bounds hold: the width cannot grow past the initial width.
    m_window->resize(900, 1500);
    EXPECT_EQ(m_window->width(), 540);
    // Several resizes later there is still one route: a new size rescales the page but does not
    // push it again.
    EXPECT_EQ(m_navigation->routeCount(), 1);
}

// A page that styles its own labels takes its colours from the application, not from the window:
// it fills with the page background, never Qt's grey.
TEST_F(MyAppTest, APageWithItsOwnStyleSheetFillsWithThePageBackground)
{
    MyApp *app = openApp(QStringLiteral("login"));
    auto *page = new QWidget;
    page->setAutoFillBackground(true);
    page->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    page->setParent(app);
    page->setGeometry(app->rect());
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    page->show();
    drainEvents();

    // The page has no children and its style sheet speaks only of labels, so the middle pixel
    // shows nothing but the page's own background.
    const QImage drawn = page->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2),
              ThemeModel::current().scaffoldBackgroundColor);
}

TEST_F(MyAppTest, WorkWaitingForTheFirstFrameGoesAfterThePaintOrOnceTheWindowIsUnseen)
{
    FirstFrame::shared().expect(60'000);
    MyApp *app = openApp(QStringLiteral("login"));
    waitUntil([] { return FirstFrame::shared().isOut(); });
    EXPECT_TRUE(FirstFrame::shared().isOut()) << "the first paint lets the work go";

    // Starts a second wait on a window that has already painted, and this time hiding it has to
    // end the wait.
    FirstFrame::shared().expect(60'000);
    m_window->hide();
    drainEvents();
    EXPECT_TRUE(FirstFrame::shared().isOut()) << "an unseen window draws no frame to wait for";
    EXPECT_TRUE(app->isStarted());
}

TEST_F(MyAppTest, PauseThenResumeOnAnotherDaySignsOut)
{
    signIn(QStringLiteral("demo@tovra.vn"));
    MyApp *app = openApp(QStringLiteral("main_tab_bar"));

    app->didChangeAppLifecycleState(AppLifecycleState::paused);
    // The pause stores its time asynchronously, so the test waits for the record before comparing
    // it.
    waitUntil([&] { return storedLastActive() > 0; });
    EXPECT_EQ(storedLastActive(), kNowMs / 1000);

    // A resume the same day keeps the user.
    app->didChangeAppLifecycleState(AppLifecycleState::resumed);
    // The resume's check has ended once it has cleared the record and the pause time.
    waitUntil([&] { return storedLastActive() == 0 && !appState().lastActiveTime(); });
    waitForLoadsToEnd();
    EXPECT_EQ(m_account->logOutCalls, 0);

    // The first resume cleared the record and the pause time, so a second pause is needed to give
    // the next resume something to compare.
    app->didChangeAppLifecycleState(AppLifecycleState::paused);
    waitUntil([&] { return storedLastActive() > 0; });
    // One day is 86,400,000 ms, which moves the clock to 10:00 on 16 March. The inactive state
    // arrives after that; if it stored the new time, the resume could take the pause for one of
    // the same day.
    m_clock.setNow(kNowMs + 24 * 3600 * 1000);
    app->didChangeAppLifecycleState(AppLifecycleState::inactive);
    app->didChangeAppLifecycleState(AppLifecycleState::resumed);
    waitUntil([&] { return topRoute() == QStringLiteral("login"); });
    EXPECT_EQ(m_account->logOutCalls, 1);
    EXPECT_EQ(topRoute(), QStringLiteral("login"));
    // The login page replaces the main tab bar instead of lying on top of it.
    EXPECT_EQ(m_navigation->routeCount(), 1);
}

/// A start-up page that is ready once `ready` fires.
QCoro::Task<std::unique_ptr<QWidget>> switcherDelayedPage(QTimer *ready, QWidget **made)
{
    // Suspends until the timer fires, so `made` stays null and no page exists before the test
    // allows it.
    co_await qCoro(ready, &QTimer::timeout);
    auto page = std::make_unique<QWidget>();
    *made = page.get();
    co_return page;
}

TEST(SplashScreenSwitcher, ShowsTheSplashUntilTheStartUpWidgetIsReady)
{
    QWidget *made = nullptr;
    int calls = 0;
    QTimer ready;
    ready.setSingleShot(true);
    // The lambda only starts the coroutine and passes pointers to it. The variables behind them
    // are declared before the switcher and so outlive it.
    SplashScreenSwitcher switcher([&] {
        ++calls;
        return switcherDelayedPage(&ready, &made);
    });
    switcher.show();
    EXPECT_NE(qobject_cast<SplashScreen *>(switcher.child()), nullptr);
    const auto *logo = switcher.findChild<QLabel *>(QStringLiteral("SplashLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());
    // show() must not call the builder itself; the call comes later from the event loop, once the
    // splash is up.
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }));
    drainEvents();
    EXPECT_FALSE(switcher.isSwitched()) << "switched before the start-up page was ready";
    EXPECT_NE(qobject_cast<SplashScreen *>(switcher.child()), nullptr);

    // Started only after the builder has run and is waiting, since a timeout emitted earlier would
    // be missed and the page would never come.
    ready.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return switcher.isSwitched(); }));
    EXPECT_EQ(switcher.child(), made);
    EXPECT_EQ(made->parentWidget(), &switcher);
    EXPECT_EQ(calls, 1);
    // Lets a deferred deletion of the splash run before the test looks for what is left.
    drainEvents();
    EXPECT_TRUE(switcher.findChildren<SplashScreen *>().isEmpty());
}

/// Keeps the size it had when it was shown and the paints it got before.
class ShownSizeProbe final : public QWidget
{
public:
    QSize sizeAtShow;
    // -1 means "not shown yet", so only the first show is recorded and a later one cannot
    // overwrite it.
    int paintsBeforeShow = -1;
    int paints = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (paintsBeforeShow < 0) {
            sizeAtShow = size();
            paintsBeforeShow = paints;
        }
    }
    void paintEvent(QPaintEvent *) override { ++paints; }
};

QCoro::Task<std::unique_ptr<QWidget>> switcherProbePage(ShownSizeProbe **made)
{
    // Nothing is awaited here, so the page is ready as soon as the builder is called.
    auto page = std::make_unique<ShownSizeProbe>();
    *made = page.get();
    co_return page;
}

// The first route is pushed when the application's widget is shown with a size: shown at zero
// height it would first be drawn empty, a whole frame before the page.
TEST(SplashScreenSwitcher, TheStartUpWidgetIsShownAtTheFullSizeBeforeItsFirstPaint)
{
    ShownSizeProbe *made = nullptr;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *switcher = new SplashScreenSwitcher([&] { return switcherProbePage(&made); }, &window);
    layout->addWidget(switcher);
    window.resize(300, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return switcher->isSwitched(); }));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->sizeAtShow, QSize(300, 600));
    // Zero paints at the first show proves that no frame was drawn at another size before it.
    EXPECT_EQ(made->paintsBeforeShow, 0);
    drainEvents();
    EXPECT_EQ(made->size(), QSize(300, 600)) << "the layout keeps the size it was given";
}

} // namespace
} // namespace tovra::test
