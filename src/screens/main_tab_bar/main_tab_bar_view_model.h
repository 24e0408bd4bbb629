#pragma once

#include "core/bases/base_view_model.h"
#include "core/clock.h"
#include "core/rx/subject.h"
#include "screens/main_tab_bar/main_tab_bar_item.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class PageController;
}

namespace tovra::screens {

/// The main tab bar's state, one registry-wide instance: the page controller and the
/// selected-tab stream of the tab bar on screen, and the flags of the two home tours. Other
/// features switch tabs with `changeTab`.
///
/// A tab bar may be pushed again while the previous one still ends (a push that removes every
/// earlier route): `initData` gives each tab bar its own page controller and selected-tab stream,
/// and `dispose` releases them only for the tab bar that is still the current one.
class MainTabBarViewModel final : public BaseViewModel
{
    Q_OBJECT

public:
    /// What the view model takes from the application.
    struct Services
    {
        /// The signed-in user's id of the identity service (none when signed out).
        std::function<std::optional<QString>()> currentUserId;
        /// The application-state look-up done 1 s after start.
        std::function<void()> checkMissingNotification;
        std::function<QCoro::Task<bool>()> getSearchTutorial;
        std::function<QCoro::Task<>()> cacheSearchTutorial;
        /// Opens the stock detail of an example symbol.
        std::function<void(const QString &symbol)> openExampleStock;
    };

    explicit MainTabBarViewModel(Services services, QObject *parent = nullptr);
    ~MainTabBarViewModel() override;

    /// The page controller of the tab bar on screen; null before its start.
    [[nodiscard]] PageController *pageController() const;
    [[nodiscard]] MainTabBarItem selectedTab() const;
    /// Starts with the current tab, then every published one.
    [[nodiscard]] rx::Stream<MainTabBarItem> selectedTabValue() const;
    [[nodiscard]] bool showFirstTimeTour() const { return m_showFirstTimeTour; }
    [[nodiscard]] bool showSearchTour() const { return m_showSearchTour; }
    void setShowFirstTimeTour(bool show);
    void setShowSearchTour(bool show);

    /// Jumps the pages to the tab; the page view's change publishes it.
    void changeTab(MainTabBarItem item);
    /// Publishes a page change (the page view's change handler calls it).
    void changeTabIndex(MainTabBarItem item);
    /// Analytics of a tap on a tab that is not the current page.
    void onTapTab(MainTabBarItem item);
    /// The start of a tab bar: `tabBar` owns the new page controller and selected-tab stream.
    void initData(QObject *tabBar);
    void checkMissingNotification();
    [[nodiscard]] QCoro::Task<> checkShouldBeShowSearchTutorial();
    void goExampleStock();

    [[nodiscard]] static double navBottomSize();
    [[nodiscard]] static double maxXOffset();
    [[nodiscard]] static double maxYOffset();

    using BaseViewModel::dispose;
    /// The end of `tabBar`: releases its page controller and selected-tab stream when it is the
    /// current tab bar; an earlier tab bar ending after a new one started releases nothing.
    void dispose(const QObject *tabBar);

private:
    void trackTabView(MainTabBarItem item) const;
    void triggerCommunityEvent(MainTabBarItem item);
    [[nodiscard]] QString userId() const;

    Services m_services;
    QPointer<PageController> m_pageController;
    QPointer<QObject> m_tabBar;
    std::shared_ptr<rx::BehaviorSubject<MainTabBarItem>> m_selectedTab;
    TimerHandle m_missingNotificationTimer;
    bool m_showFirstTimeTour = false;
    bool m_showSearchTour = false;
};

} // namespace tovra::screens
