/*
 * Holds the state behind the main tab bar: the page controller, the published tab and the two tour
 * flags. Changing a tab takes two steps: changeTab moves the page, and changeTabIndex, called once
 * the page has changed, publishes the tab to listeners. A tab bar must call initData before it
 * uses the controller or the stream, and dispose when it goes. The model can serve one tab bar
 * after another, so dispose acts only for the current one. Outside work goes through optional
 * service callbacks, which are skipped when empty.
 */
#include "screens/main_tab_bar/main_tab_bar_view_model.h"

#include "core/tracking_service.h"
#include "platform/services/firebase_in_app_message_service.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/page_controller.h"

#include <QVariantMap>

namespace tovra::screens {

namespace {

constexpr auto kMissingNotificationDelay = std::chrono::seconds(1);

} // namespace

MainTabBarViewModel::MainTabBarViewModel(Services services, QObject *parent)
    : BaseViewModel(parent)
    , m_services(std::move(services))
    , m_selectedTab(std::make_shared<rx::BehaviorSubject<MainTabBarItem>>(MainTabBarItem::home))
{}

MainTabBarViewModel::~MainTabBarViewModel() = default;

PageController *MainTabBarViewModel::pageController() const
{
    return m_pageController;
}

MainTabBarItem MainTabBarViewModel::selectedTab() const
{
    // Falls back to home when the subject holds no value.
    return m_selectedTab->hasValue() ? m_selectedTab->value() : MainTabBarItem::home;
}

rx::Stream<MainTabBarItem> MainTabBarViewModel::selectedTabValue() const
{
    return m_selectedTab->stream();
}

void MainTabBarViewModel::setShowFirstTimeTour(bool show)
{
    // An unchanged flag notifies nobody. This matters because listeners build or remove tour
    // overlays on each notification.
    if (m_showFirstTimeTour == show)
        return;
    m_showFirstTimeTour = show;
    notifyListeners();
}

void MainTabBarViewModel::setShowSearchTour(bool show)
{
    if (m_showSearchTour == show)
        return;
    m_showSearchTour = show;
    notifyListeners();
}

void MainTabBarViewModel::changeTab(MainTabBarItem item)
{
    trackTabView(item);
    // Only moves the page. The selected tab is left alone here and changes when changeTabIndex is
    // called for the new page.
    if (m_pageController)
        m_pageController->jumpToPage(getIndex(item));
    triggerCommunityEvent(item);
}

void MainTabBarViewModel::changeTabIndex(MainTabBarItem item)
{
    trackTabView(item);
    m_selectedTab->add(item);
    triggerCommunityEvent(item);
}

void MainTabBarViewModel::onTapTab(MainTabBarItem item)
{
    if (item == MainTabBarItem::community)
        TrackingService::shared().trackFirebaseEvent(QStringLiteral("action_community_tab_click"),
                                                     QVariantMap{{"user_id", userId()}});
}

void MainTabBarViewModel::initData(QObject *tabBar)
{
    // Parented to its tab bar, so it lives exactly as long as the page view driven by it.
    m_pageController = new PageController(0, tabBar);
    m_tabBar = tabBar;
    // dispose closes the subject, so a new tab bar needs a new one, starting at home. Streams
    // taken before this call belong to the old subject.
    m_selectedTab = std::make_shared<rx::BehaviorSubject<MainTabBarItem>>(MainTabBarItem::home);
    TrackingService::shared().trackFirebaseEvent(QStringLiteral("impression_community"),
                                                 QVariantMap{{"user_id", userId()}});
    m_missingNotificationTimer =
        clock().singleShot(kMissingNotificationDelay, [this] { checkMissingNotification(); });
}

void MainTabBarViewModel::checkMissingNotification()
{
    if (m_services.checkMissingNotification)
        m_services.checkMissingNotification();
}

QCoro::Task<> MainTabBarViewModel::checkShouldBeShowSearchTutorial()
{
    // The object may be destroyed while the coroutine waits. The guarded pointer detects that, and
    // the callbacks are copied so that they do not depend on the object.
    const QPointer<MainTabBarViewModel> self(this);
    auto getSearchTutorial = m_services.getSearchTutorial;
    auto cacheSearchTutorial = m_services.cacheSearchTutorial;
    if (!getSearchTutorial)
        co_return;
    const bool shown = co_await getSearchTutorial();
    // `self` is tested before any member is touched; after this line the object is known to exist.
    if (!self || shown)
        co_return;
    setShowSearchTour(true);
    // Started without being awaited, so the tour does not wait for it.
    if (cacheSearchTutorial)
        runFuture(cacheSearchTutorial());
}

void MainTabBarViewModel::goExampleStock()
{
    if (m_services.openExampleStock)
        m_services.openExampleStock(QStringLiteral("FPT"));
}

double MainTabBarViewModel::navBottomSize()
{
    return SizeConfig::calculateVertical(58);
}

double MainTabBarViewModel::maxXOffset()
{
    // The left edge for a 54 wide button with a 16 margin on the right: a screen 390 wide gives
    // 320.
    return SizeConfig::screenWidth() - 16 - 54;
}

double MainTabBarViewModel::maxYOffset()
{
    // Leaves room for the bottom bar, whose height is scaled. On a screen 844 high with a bar of
    // 58, the result is 844 - 16 - 56 - 58 - 2 = 712.
    return SizeConfig::screenHeight() - 16 - 56 - navBottomSize() - 2;
}

void MainTabBarViewModel::dispose(const QObject *tabBar)
{
    // If a new tab bar has called initData before the old one is destroyed, the old one's call
    // ends here and leaves the new subject and timer alone. A repeated call ends here too.
    if (!m_tabBar || m_tabBar != tabBar)
        return;
    // Cancelled so that the delayed notification check does not run for a tab bar that has gone.
    // The page controller needs no step here, as its parent, the tab bar, deletes it.
    m_missingNotificationTimer.cancel();
    m_selectedTab->close();
    m_tabBar = nullptr;
}

void MainTabBarViewModel::trackTabView(MainTabBarItem item) const
{
    auto &tracking = TrackingService::shared();
    switch (item) {
    case MainTabBarItem::home:
        tracking.trackFirebaseEvent(QStringLiteral("home_view"));
        break;
    case MainTabBarItem::categories:
        tracking.trackFirebaseEvent(QStringLiteral("portfolio_view"));
        break;
    case MainTabBarItem::marketPlace:
        tracking.trackFirebaseEvent(QStringLiteral("market_view"));
        break;
    case MainTabBarItem::community:
    // These two tabs send no view event from here.
    case MainTabBarItem::profile:
        break;
    }
}

void MainTabBarViewModel::triggerCommunityEvent(MainTabBarItem item)
{
    if (item == MainTabBarItem::categories)
        runFuture(FirebaseInAppMessageService::share().triggerCommunityEvent());
}

QString MainTabBarViewModel::userId() const
{
    const auto id = m_services.currentUserId ? m_services.currentUserId() : std::nullopt;
    // A missing callback and a missing id both give an empty string, so the tracking events are
    // still sent.
    return id.value_or(QString());
}

} // namespace tovra::screens
