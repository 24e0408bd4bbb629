/*
 * Runs a real tab bar view in a test window, over a view model whose services are lambdas that
 * count calls or keep a flag in the fixture. A tab change takes two steps: changeTab moves the
 * page view at once, and the selected tab and the bottom bar follow 500 ms later, so tests advance
 * the fake clock before they look at those. Page deletion, scrolling and the start of the tours
 * are awaited in real time instead. Some tests open several views over the same view model, in
 * turn or together, to see what each one shares and releases.
 */
#include "features/account/data/user_info_v2.h"
#include "features/notification_in_app/data/notification_service.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "screens/home/home_header.h"
#include "screens/main_tab_bar/bottom_nav_controller.h"
#include "screens/main_tab_bar/draggable_button.h"
#include "screens/main_tab_bar/main_tab_bar_item.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "screens/tutorial/search_tutorial_overlay.h"
#include "screens/tutorial/tutorial_overlay.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/scroll_controller.h"

#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <unistd.h>

namespace tovra::screens {
namespace {

using namespace std::chrono_literals;

// Takes the flag by value, so the answer is the flag as it stood when the service was called, even
// if it changes before the task is awaited.
QCoro::Task<bool> storedFlag(bool value)
{
    co_return value;
}

QCoro::Task<> nothingToWait()
{
    co_return;
}

TEST(MainTabBarItem, IndicesTitlesAndTextForms)
{
    struct Case
    {
        int index;
        MainTabBarItem item;
        const char *title;
        const char *text;
    };
    const Case cases[] = {
        {0, MainTabBarItem::home, "home", "MainTabBarItem.home"},
        {1, MainTabBarItem::categories, "categories", "MainTabBarItem.categories"},
        {2, MainTabBarItem::community, "community", "MainTabBarItem.community"},
        {3, MainTabBarItem::marketPlace, "market place", "MainTabBarItem.marketPlace"},
        {4, MainTabBarItem::profile, "profile", "MainTabBarItem.profile"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(getIndex(c.item), c.index);
        EXPECT_EQ(mainTabBarItemFromIndex(c.index), c.item);
        EXPECT_EQ(title(c.item), QLatin1String(c.title));
        EXPECT_EQ(toString(c.item), QLatin1String(c.text));
    }
    // The valid indices are 0 to 4, so -1 and 5 are the nearest misses on each side; they give
    // home instead of an error.
    for (const int outside : {-1, 5, 42})
        EXPECT_EQ(mainTabBarItemFromIndex(outside), MainTabBarItem::home) << outside;
}

/// A 375 x 812 window with a tab bar, a fake clock and a view model over fakes.
class MainTabBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The size is static state, so it is set again for each test before the view model or a
        // view exists; the offsets the tests expect hold for this size.
        SizeConfig::init(QSizeF(375, 812));
        m_viewModel = std::make_unique<MainTabBarViewModel>(services());
    }

    MainTabBarViewModel::Services services()
    {
        return {
            .currentUserId = [] { return std::optional<QString>(QStringLiteral("u1")); },
            .checkMissingNotification = [this] { ++m_missingChecks; },
            .getSearchTutorial = [this] { return storedFlag(m_searchTutorialStored); },
            .cacheSearchTutorial =
                [this] {
                    // Set in the plain lambda before the task is made, so the flag is stored as
                    // soon as the service is called, whether or not the task is awaited.
                    m_searchTutorialStored = true;
                    return nothingToWait();
                },
            .openExampleStock = [this](const QString &symbol) { m_openedStocks << symbol; },
        };
    }

    // Adds a view to the window, which is made on the first call and kept for later ones, so two
    // tab bars can be alive together. The window owns the view, but a test may delete it earlier.
    MainTabBarView *openTabBar(MainTabBarView::Args args = {})
    {
        if (!m_window) {
            m_window = std::make_unique<QWidget>();
            m_window->resize(375, 812);
            new QVBoxLayout(m_window.get());
            m_window->layout()->setContentsMargins(0, 0, 0, 0);
        }
        auto *view = new MainTabBarView(*m_viewModel, m_bottomNav, std::move(args), m_window.get());
        m_window->layout()->addWidget(view);
        m_window->show();
        QCoreApplication::processEvents();
        return view;
    }

    /// Lets the published tab through.
    void publish() { m_clock.advance(500ms); }

    // The order of these fields matters: they are destroyed from last to first, so the window and
    // its views go before the view model and the bottom nav controller they were given, and the
    // clock goes after all of these.
    test::FakeClock m_clock;
    BottomNavController m_bottomNav;
    std::unique_ptr<MainTabBarViewModel> m_viewModel;
    std::unique_ptr<QWidget> m_window;
    bool m_searchTutorialStored = false;
    int m_missingChecks = 0;
    QStringList m_openedStocks;
};

TEST_F(MainTabBarTest, ChangeTabFromOutsideSwitchesAtOnceAndPublishesHalfASecondLater)
{
    MainTabBarView *view = openTabBar();
    EXPECT_EQ(m_missingChecks, 0);
    std::vector<MainTabBarItem> published;
    const auto subscription = m_viewModel->selectedTabValue().listen(
        [&](const MainTabBarItem &item) { published.push_back(item); });
    EXPECT_EQ(published, std::vector{MainTabBarItem::home}) << "a new listener gets the tab";

    m_viewModel->changeTab(MainTabBarItem::marketPlace);
    EXPECT_EQ(view->pageView()->currentPage(), 3);
    // At 499 ms the change is not yet published: the page already stands at 3 while the selected
    // tab and the bottom bar still say home. The next 1 ms reaches 500.
    m_clock.advance(499ms);
    EXPECT_EQ(m_viewModel->selectedTab(), MainTabBarItem::home);
    EXPECT_EQ(view->bottomBar()->selected(), 0);
    m_clock.advance(1ms);
    EXPECT_EQ(m_viewModel->selectedTab(), MainTabBarItem::marketPlace);
    EXPECT_EQ(view->bottomBar()->selected(), 3);
    EXPECT_FALSE(view->menuButton()->isVisible()) << "the menu button is the home tab's";

    m_viewModel->changeTab(MainTabBarItem::home);
    publish();
    EXPECT_EQ(published, (std::vector{MainTabBarItem::home, MainTabBarItem::marketPlace,
                                      MainTabBarItem::home}));
    EXPECT_TRUE(view->menuButton()->isVisible());
    // 499 + 1 + 500 ms add up to 1 s of fake time since the view opened; the count was 0 at the
    // start.
    EXPECT_EQ(m_missingChecks, 1) << "1 s after the start";
}

/// The process's resident memory in MiB.
double tabBarResidentMiB()
{
    // The second field of statm is the resident size in pages: 25600 pages of 4096 bytes give 100
    // MiB. If both readings fail and give 0, the memory test fails rather than passes, since 0 is
    // not below 0 - 15.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

/// A tab page holding many small blocks, as a page of lists and pictures does.
class TabBarHeavyPage : public QWidget
{
public:
    explicit TabBarHeavyPage(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("heavy"));
        // 24000 blocks of 1000 bytes are 24,000,000 bytes, about 22.9 MiB before the allocator's
        // overhead. Blocks this small are cut from the shared heap, so freeing them need not lower
        // the resident memory by itself.
        for (int i = 0; i < 24000; ++i) {
            m_blocks.push_back(std::make_unique<char[]>(1000));
            std::fill_n(m_blocks.back().get(), 1000, char(i));
        }
    }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
};

// A tab two away is dropped; the blocks it held go back to the system, though what was made
// after it still stands above them in the heap.
TEST_F(MainTabBarTest, ADroppedTabHandsItsMemoryBack)
{
    MainTabPages pages;
    pages.setFactory(MainTabBarItem::marketPlace,
                     [](QWidget *parent) -> QWidget * { return new TabBarHeavyPage(parent); });
    MainTabBarView *view = openTabBar({.pages = pages});
    m_viewModel->changeTab(MainTabBarItem::marketPlace);
    // A QPointer turns null once the page is destroyed, so the wait below can watch for the
    // deletion without touching a dead widget.
    QPointer<QWidget> heavy = view->pageView()->findChild<QWidget *>(QStringLiteral("heavy"));
    ASSERT_NE(heavy, nullptr);
    const auto after = std::make_unique<std::vector<char>>(4096, 'x');
    const double holding = tabBarResidentMiB();

    m_viewModel->changeTab(MainTabBarItem::home);
    ASSERT_TRUE(QTest::qWaitFor([&heavy] { return heavy.isNull(); }, 5000));
    QCoreApplication::processEvents();
    // The blocks alone make up about 22.9 MiB, so asking for a fall of 15 leaves some 8 MiB for
    // the allocator and for whatever else the process takes meanwhile.
    EXPECT_LT(tabBarResidentMiB(), holding - 15) << "of " << holding << " MiB";
}

TEST_F(MainTabBarTest, TappingTheSelectedMarketOrHomeTabScrollsItsListToTheTop)
{
    MainTabBarView *view = openTabBar();
    QScrollArea market;
    auto *content = new QWidget;
    content->setMinimumHeight(4000);
    market.setWidget(content);
    market.resize(375, 600);
    market.show();
    market.verticalScrollBar()->setValue(900);
    m_bottomNav.marketTabController().attach(&market);

    view->onTapItem(3);
    EXPECT_EQ(view->pageView()->currentPage(), 3) << "another tab: a switch, no scroll";
    EXPECT_FALSE(m_bottomNav.marketTabController().isAnimating());
    publish();

    // The market tab is published as selected by now, so the same tap counts as one on the current
    // tab and starts the scroll.
    view->onTapItem(3);
    EXPECT_TRUE(m_bottomNav.marketTabController().isAnimating());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !m_bottomNav.marketTabController().isAnimating(); }, 3000));
    EXPECT_EQ(market.verticalScrollBar()->value(), 0);

    // The selected portfolio tab does nothing.
    m_viewModel->changeTab(MainTabBarItem::categories);
    publish();
    // Back at 900 the list has somewhere to go, so an unwanted scroll to the top would show up as
    // an animation.
    market.verticalScrollBar()->setValue(900);
    view->onTapItem(1);
    EXPECT_EQ(view->pageView()->currentPage(), 1);
    EXPECT_FALSE(m_bottomNav.marketTabController().isAnimating());
    EXPECT_FALSE(m_bottomNav.homeScrollController().isAnimating());
}

TEST(DraggableButton, SnapsToTheSideEdgesAndStaysBetweenTheTopAndTheBottomBar)
{
    SizeConfig::init(QSizeF(375, 812));
    // 375 x 812: the middle line is at 159.5, the edges at 16 and 301; the rows at 20 and 680.
    EXPECT_DOUBLE_EQ(DraggableButton::minXOffset(), 16);
    EXPECT_DOUBLE_EQ(DraggableButton::maxXOffset(), 301);
    EXPECT_DOUBLE_EQ(DraggableButton::minYOffset(), 20);
    EXPECT_DOUBLE_EQ(DraggableButton::maxYOffset(), 680);
    EXPECT_DOUBLE_EQ(MainTabBarViewModel::maxXOffset(), 305) << "4 right of the drag edge";
    struct Case
    {
        QPointF position;
        QPointF movement;
        QPointF rest;
    };
    // The movement is added before the side is chosen: 150 + 10 = 160 lies past 159.5 and goes
    // right. A position exactly on the middle line also goes right. Vertically the sum is held
    // between 20 and 680: 300 - 290 = 10 becomes 20, 700 becomes 680, and 680 stays.
    const Case cases[] = {
        {{159, 300}, {0, 0}, {16, 300}},   {{159.5, 300}, {0, 0}, {301, 300}},
        {{150, 300}, {10, 0}, {301, 300}}, // the release movement counts
        {{200, 10}, {0, 0}, {301, 20}},    {{100, 300}, {0, -290}, {16, 20}},
        {{100, 700}, {0, 0}, {16, 680}},   {{100, 680}, {0, 0}, {16, 680}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DraggableButton::snapped(c.position, c.movement), c.rest)
            << c.position.x() << "," << c.position.y();
}

// Delivers the event directly and returns once it is handled, so the outcome can be checked on the
// next line. The buttons are the state after the event: left while pressing and moving, none on
// release.
void sendMouse(QWidget *widget, QEvent::Type type, QPointF local, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

TEST_F(MainTabBarTest, AShortDragIsATapThatOpensTheMenusALongOneOnlyMovesTheButton)
{
    MainTabBarView *view = openTabBar();
    DraggableButton *button = view->menuButton();
    EXPECT_EQ(button->position(), QPointF(305, 680)) << "the resting point";

    // Moves of 2 points, released in place: a tap.
    sendMouse(button, QEvent::MouseButtonPress, {28, 28}, Qt::LeftButton);
    sendMouse(button, QEvent::MouseMove, {30, 29}, Qt::LeftButton);
    sendMouse(button, QEvent::MouseButtonRelease, {30, 29}, Qt::NoButton);
    EXPECT_TRUE(view->quickActionMenu()->isVisible());
    EXPECT_FALSE(view->supportMenu()->isVisible());

    // The menus are the home tab's: away and back, the quick actions are still open.
    m_viewModel->changeTab(MainTabBarItem::profile);
    publish();
    EXPECT_FALSE(view->quickActionMenu()->isVisible());
    m_viewModel->changeTab(MainTabBarItem::home);
    publish();
    EXPECT_TRUE(view->quickActionMenu()->isVisible());
    view->quickActionMenu()
        ->findChild<QAbstractButton *>(QStringLiteral("FloatingMenuClose"))
        ->click();
    EXPECT_TRUE(view->quickActionMenu()->isVisible()) << "the group hands over 150 ms later";
    // The hand-over runs on the fake clock, so the menu stays open until time is advanced here.
    m_clock.advance(150ms);
    EXPECT_FALSE(view->quickActionMenu()->isVisible());

    // A drag whose last movement exceeds 3 points: no menu, the button snaps to the left.
    sendMouse(button, QEvent::MouseButtonPress, {28, 28}, Qt::LeftButton);
    sendMouse(button, QEvent::MouseMove, {-100, -200}, Qt::LeftButton);
    sendMouse(button, QEvent::MouseMove, {-200, -300}, Qt::LeftButton);
    sendMouse(button, QEvent::MouseButtonRelease, {-200, -300}, Qt::NoButton);
    EXPECT_FALSE(view->quickActionMenu()->isVisible());
    // From the press at 28, 28 to -200, -300 the pointer goes 228 left and 328 up. 305 - 228 = 77
    // is left of the middle line at 159.5, so x snaps to 16; 680 - 328 = 352 is between 20 and 680
    // and stays. The release adds nothing, as it comes at the same point as the last move.
    EXPECT_EQ(button->position(), QPointF(16, 680 - 328));
    EXPECT_TRUE(button->isSettled());
}

TEST_F(MainTabBarTest, SearchTourShowsOnceAndStoresThePreferenceAtOnce)
{
    MainTabBarView *view = openTabBar();
    test::runTask(m_viewModel->checkShouldBeShowSearchTutorial());
    EXPECT_TRUE(m_viewModel->showSearchTour());
    // The flag is stored while the tour is still open, not when it is finished, so a tour cut
    // short does not come back.
    EXPECT_TRUE(m_searchTutorialStored);
    EXPECT_NE(view->searchTour(), nullptr);
    m_viewModel->setShowSearchTour(false);
    EXPECT_EQ(view->searchTour(), nullptr);

    test::runTask(m_viewModel->checkShouldBeShowSearchTutorial());
    EXPECT_FALSE(m_viewModel->showSearchTour()) << "already shown on this machine";
    EXPECT_EQ(view->searchTour(), nullptr);
}

TEST_F(MainTabBarTest, SearchTourLeadsFromTheHomeSearchToThePortfolioThenTheExampleStock)
{
    MainTabPages pages;
    pages.setFactory(MainTabBarItem::home, [this](QWidget *parent) -> QWidget * {
        return new HomeHeader({}, nullptr, parent);
    });
    MainTabBarView *view = openTabBar({.pages = pages});
    m_viewModel->setShowSearchTour(true);
    SearchTutorialOverlay *tour = view->searchTour();
    ASSERT_NE(tour, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([tour] { return tour->isShowing(); }, 5000));
    ASSERT_TRUE(tour->holeRect().has_value()) << "the home search box is the first target";

    const QRectF first = *tour->holeRect();
    QTest::mouseClick(tour, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(view->pageView()->currentPage(), 1) << "on to the portfolio tab";
    // Both the index and a changed hole are awaited: the index alone could be right while the hole
    // still surrounds the first target.
    ASSERT_TRUE(QTest::qWaitFor([tour, first] {
        return tour->index() == 1 && tour->holeRect() && *tour->holeRect() != first;
    })) << "the portfolio tab is the second target";
    QTest::mouseClick(tour, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(m_openedStocks, QStringList{QStringLiteral("FPT")});
    EXPECT_FALSE(m_viewModel->showSearchTour());
}

// The tour waits while the dialogs that came first are open, instead of showing under them.
TEST_F(MainTabBarTest, TheFirstTimeTourShowsOnlyOnceTheDialogsBeforeItClosed)
{
    std::function<void()> held;
    // The lambda keeps the continuation instead of running it, as if a dialog were still open; the
    // tour exists by then but stays hidden until held() is called.
    MainTabBarView *view = openTabBar(
        {.afterOverlays = [&held](QObject *, std::function<void()> then) { held = then; }});
    m_viewModel->setShowFirstTimeTour(true);
    TutorialOverlay *tour = view->firstTimeTour();
    ASSERT_NE(tour, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&held] { return bool(held); }, 5000))
        << "the tour asked to wait for the dialogs";
    EXPECT_FALSE(tour->isShowing());
    EXPECT_FALSE(tour->isVisible());

    held();
    EXPECT_TRUE(tour->isShowing());
    EXPECT_TRUE(tour->isVisible());
}

TEST_F(MainTabBarTest, TermsUpdateShowsForAVerifiedUserWithoutASignedContract)
{
    struct Case
    {
        const char *name;
        account::EkycStatus status;
        bool signedContract;
        bool shown;
    };
    // Both conditions have to hold: a complete status with a contract shows nothing, and neither
    // does a missing contract with a pending status.
    const Case cases[] = {
        {"verified, no contract", account::EkycStatus::complete, false, true},
        {"verified, signed", account::EkycStatus::complete, true, false},
        {"pending, no contract", account::EkycStatus::pending, false, false},
    };
    for (const Case &c : cases) {
        account::UserInfoV2 user;
        user.ekycStatus = c.status;
        if (c.signedContract)
            user.lastSignContract = account::SignContract{};
        int shown = 0;
        MainTabBarView *view = openTabBar(
            {.userInfo = [&user] { return &user; }, .showTermsUpdate = [&shown] { ++shown; }});
        test::drainEvents(); // it asks after the first frame
        EXPECT_EQ(shown, c.shown ? 1 : 0) << c.name;
        // The view's callbacks refer to this round's user and counter, so it is deleted before
        // they go out of scope; it also keeps earlier views from adding to the next round.
        delete view;
    }
}

TEST_F(MainTabBarTest, ATabBarPushedAgainKeepsALiveViewModelWhenTheOldOneEnds)
{
    MainTabBarView *first = openTabBar();
    MainTabBarView *second = openTabBar();
    // The older view ends while the newer one is in use. Its clean-up must leave alone the page
    // controller that the shared view model now has from the second view, or changeTab would have
    // no page view to move.
    delete first;

    ASSERT_NE(m_viewModel->pageController(), nullptr);
    m_viewModel->changeTab(MainTabBarItem::community);
    EXPECT_EQ(second->pageView()->currentPage(), 2);
    publish();
    EXPECT_EQ(m_viewModel->selectedTab(), MainTabBarItem::community);
    EXPECT_EQ(second->bottomBar()->selected(), 2);

    // The tab bar that is current releases its parts when it ends.
    delete second;
    EXPECT_EQ(m_viewModel->pageController(), nullptr);
}

/// A store that only counts its first loads.
class CountingNotificationService final : public notification_in_app::NotificationService
{
public:
    explicit CountingNotificationService(int &loads) : m_loads(loads) {}

    QCoro::Task<QList<notification_in_app::InAppNotification>>
    getFirstNotifications(QDateTime, std::optional<notification_in_app::NotificationType>) override
    {
        ++m_loads;
        co_return {};
    }
    QCoro::Task<QList<notification_in_app::InAppNotification>>
    loadMoreNotifications(QDateTime, int,
                          std::optional<notification_in_app::NotificationType>) override
    {
        co_return {};
    }
    QCoro::Task<QList<notification_in_app::InAppNotification>>
    getFirstNotificationsByCount(int) override
    {
        co_return {};
    }
    QCoro::Task<notification_in_app::ReadData> getReadData() override
    {
        co_return notification_in_app::ReadData::empty();
    }
    QCoro::Task<> setReadData(notification_in_app::ReadData) override { co_return; }

private:
    // The count lives in the test, because the store itself is moved into the holder; the test's
    // variable has to outlive both.
    int &m_loads;
};

TEST_F(MainTabBarTest, ProvidesOneLoadingNotificationHolderToItsPages)
{
    int loads = 0;
    notification_in_app::NotificationInAppBloc *seenByHome = nullptr;
    MainTabBarView::Args args;
    args.pages.setFactory(MainTabBarItem::home, [&seenByHome](QWidget *parent) -> QWidget * {
        // The lookup happens while the page is still being built, so the tab bar must have its
        // holder ready before it makes its first page; otherwise this would be null.
        seenByHome = MainTabBarView::notificationBlocOf(parent);
        return new QWidget(parent);
    });
    args.notificationBloc = [&loads] {
        return std::make_unique<notification_in_app::NotificationInAppBloc>(
            std::make_unique<CountingNotificationService>(loads));
    };
    MainTabBarView *view = openTabBar(std::move(args));
    ASSERT_NE(view->notificationBloc(), nullptr);
    EXPECT_EQ(seenByHome, view->notificationBloc());
    EXPECT_EQ(loads, 1);
    // The lookup finds the holder from inside the tab bar only; the window around it gets null,
    // and so the holder is not shared beyond the view.
    EXPECT_EQ(MainTabBarView::notificationBlocOf(m_window.get()), nullptr);
    delete view;

    // Without a notificationBloc argument the view makes no holder of its own and reports null.
    EXPECT_EQ(openTabBar()->notificationBloc(), nullptr);
}

} // namespace
} // namespace tovra::screens
