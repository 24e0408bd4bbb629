#pragma once

#include "core/clock.h"
#include "core/rx/subscription.h"
#include "screens/main_tab_bar/floating_menu.h"
#include "screens/main_tab_bar/main_tab_pages.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace tovra {
class PageController;
class PageView;
namespace account {
struct UserInfoV2;
}
namespace notification_in_app {
class NotificationInAppBloc;
}
} // namespace tovra

namespace tovra::screens {

class BottomNavController;
class DraggableButton;
class MainTabBarViewModel;
class MainTabBottomBar;
class SearchTutorialOverlay;
class TutorialOverlay;

/// The page of "main_tab_bar": the five tab pages, the bottom bar, the home tab's menu button
/// and menus, and the two home tours over them. Starting it starts the work that needs a
/// signed-in user (the live prices and the terms-update check; savings and the contest join with
/// their features).
class MainTabBarView final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        MainTabPages pages;
        /// The quick actions after "Hỗ trợ", which the tab bar itself puts first.
        std::vector<FloatingMenu::Action> quickActions;
        std::vector<FloatingMenu::Action> supportActions;
        /// Starts the live price map's listener.
        std::function<void()> listenLivePrices;
        /// Loads the flexible savings account and its daily window.
        std::function<void()> startSavings;
        /// The signed-in user's information; null while none is held.
        std::function<const account::UserInfoV2 *()> userInfo;
        std::function<void()> showTermsUpdate;
        /// Holds the tours back while a dialog is open (`NavigationServiceType::afterOverlays`).
        std::function<void(QObject *context, std::function<void()> then)> afterOverlays;
        /// The verification checklist, after the first-time tour's verification step.
        std::function<void()> openOnboarding;
        std::function<bool()> watchListTour;
        /// The in-app notification holder the tab bar provides to its pages; none when empty.
        std::function<std::unique_ptr<notification_in_app::NotificationInAppBloc>()>
            notificationBloc;
        /// The contest's holders: started after the first frame, reset when the tab bar goes.
        std::function<void()> startContest;
        std::function<void()> endContest;
    };

    MainTabBarView(MainTabBarViewModel &viewModel, BottomNavController &bottomNav, Args args,
                   QWidget *parent = nullptr);
    ~MainTabBarView() override;

    [[nodiscard]] PageView *pageView() const { return m_pageView; }
    [[nodiscard]] MainTabBottomBar *bottomBar() const { return m_bottomBar; }
    [[nodiscard]] DraggableButton *menuButton() const { return m_menuButton; }
    /// The home tab's menus, built when the menu button first opens them; null before.
    [[nodiscard]] FloatingMenu *quickActionMenu() const { return m_quickActions; }
    [[nodiscard]] FloatingMenu *supportMenu() const { return m_support; }
    [[nodiscard]] TutorialOverlay *firstTimeTour() const;
    [[nodiscard]] SearchTutorialOverlay *searchTour() const;
    /// The in-app notification holder of this tab bar, loading since the tab bar started; null
    /// when the tab bar was built without one.
    [[nodiscard]] notification_in_app::NotificationInAppBloc *notificationBloc() const
    {
        return m_notificationBloc.get();
    }
    /// The notification holder of the tab bar that `widget` lies in (a page, a bell's parent);
    /// null outside a tab bar.
    [[nodiscard]] static notification_in_app::NotificationInAppBloc *
    notificationBlocOf(const QWidget *widget);

    /// Whether the new user's contract must be signed before anything else.
    [[nodiscard]] static bool needsNewContract(const account::UserInfoV2 &user);

    /// A tap on the bottom bar's item `index`.
    void onTapItem(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onPageChanged(int page);
    void onSelectedTab(MainTabBarItem item);
    void buildMenus();
    void renderMenus();
    void renderTours();
    void openMenu();
    void closeMenu();
    void showSupport(bool shown);
    void signNewContractWithTovra();
    [[nodiscard]] static QPointF restingPoint();

    // Made before the pages, which read it, and dropped after them.
    std::unique_ptr<notification_in_app::NotificationInAppBloc> m_notificationBloc;
    QPointer<MainTabBarViewModel> m_viewModel;
    QPointer<PageController> m_pageController;
    BottomNavController &m_bottomNav;
    Args m_args;
    PageView *m_pageView = nullptr;
    MainTabBottomBar *m_bottomBar = nullptr;
    DraggableButton *m_menuButton = nullptr;
    QGraphicsOpacityEffect *m_menuButtonOpacity = nullptr;
    QPropertyAnimation *m_menuButtonFade = nullptr;
    FloatingMenu *m_quickActions = nullptr;
    FloatingMenu *m_support = nullptr;
    QPointer<TutorialOverlay> m_firstTimeTour;
    QPointer<SearchTutorialOverlay> m_searchTour;
    rx::Subscription m_selectedTabSubscription;
    std::vector<TimerHandle> m_publications;
    TimerHandle m_anchorTimer;
    bool m_menuButtonVisible = true;
    bool m_supportMenuShown = false;
    std::optional<QPointF> m_menuButtonOffset;
    std::optional<QPointF> m_menuButtonAnchor;
};

} // namespace tovra::screens
