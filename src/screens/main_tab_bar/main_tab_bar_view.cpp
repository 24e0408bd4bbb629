/*
 * Builds the main page and keeps its widgets in step with the view model. A tap asks the view
 * model to jump to a page; the page view then reports the new page, and after a delay the view
 * publishes it as the selected tab, which moves the bottom bar's mark and shows or hides the home
 * menus. The menus depend on that published tab and two flags, which renderMenus turns into
 * visibility, fade and stacking order. The tours follow flags in the view model, and their
 * callbacks clear those flags instead of removing the overlays themselves.
 */
#include "screens/main_tab_bar/main_tab_bar_view.h"

#include "core/i18n.h"
#include "features/account/data/user_info_v2.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "screens/main_tab_bar/bottom_nav_controller.h"
#include "screens/main_tab_bar/draggable_button.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "screens/tutorial/center_keys.h"
#include "screens/tutorial/search_tutorial_overlay.h"
#include "screens/tutorial/tutorial_overlay.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

// Time between a page change and its publication as the selected tab.
constexpr auto kPublishDelay = std::chrono::milliseconds(500);
constexpr auto kAnchorDelay = std::chrono::milliseconds(500);
constexpr int kMenuFadeMs = 100;
constexpr int kMenuIconSize = 35;

/// The menu button's round face, drawn once per size: it lies over the page, so it is drawn
/// again whenever what is below it changes (a price, a sliding banner).
class MenuButtonFace final : public QWidget
{
public:
    MenuButtonFace()
        : m_icon(QIcon(assetsDir() + QStringLiteral("/icons/home/home_menu.svg"))
                     .pixmap(kMenuIconSize, kMenuIconSize))
    {
        setObjectName(QStringLiteral("HomeMenuButtonFace"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        // A null pixmap has size 0 by 0, so the first paint also lands here. Later paints reuse
        // the picture while the size and the pixel ratio stay the same.
        if (m_face.deviceIndependentSize() != QSizeF(size()) ||
            m_face.devicePixelRatio() != ratio) {
            // The pixmap is sized in device pixels, 100 by 100 for a 50 by 50 widget at ratio 2.
            // With the ratio set on it, the painting below can use widget coordinates.
            m_face = QPixmap(size() * ratio);
            m_face.setDevicePixelRatio(ratio);
            // A new pixmap has undefined contents, and the corners outside the circle must let the
            // page show through.
            m_face.fill(Qt::transparent);
            QPainter painter(&m_face);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ThemeModel::current().primaryColor);
            painter.drawEllipse(QRectF(rect()));
            const QSizeF icon = m_icon.deviceIndependentSize();
            painter.drawPixmap(QRectF(rect()).center() - QPointF(icon.width(), icon.height()) / 2,
                               m_icon);
        }
        QPainter(this).drawPixmap(0, 0, m_face);
    }

private:
    QPixmap m_icon;
    QPixmap m_face;
};

} // namespace

MainTabBarView::MainTabBarView(MainTabBarViewModel &viewModel, BottomNavController &bottomNav,
                               Args args, QWidget *parent)
    : QWidget(parent), m_viewModel(&viewModel), m_bottomNav(bottomNav), m_args(std::move(args))
{
    setObjectName(QStringLiteral("MainTabBarView"));
    if (m_args.notificationBloc) {
        m_notificationBloc = m_args.notificationBloc();
        m_notificationBloc->add(notification_in_app::InitNotificationDataEvent{});
    }
    // Must come before the page controller is read and the selected tab is listened to: initData
    // makes a new controller and a new tab subject, and earlier ones would not belong to this
    // view.
    viewModel.initData(this);
    m_pageController = viewModel.pageController();
    m_menuButtonAnchor = restingPoint();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The tabs beside the first one wait for the first swipe or tab change: the start-up shows
    // one tab and need not load the data, live prices and pictures of the others.
    m_pageView = new PageView(*m_pageController, {.neighboursOnFirstMove = true}, this);
    // Page indexes go through mainTabBarItemFromIndex, so the builder deals in tabs and not in
    // positions.
    m_pageView->setPages(int(kMainTabBarItems.size()), [this](int index, QWidget *pageParent) {
        return m_args.pages.build(mainTabBarItemFromIndex(index), pageParent);
    });
    column->addWidget(m_pageView, 1);
    m_bottomBar = new MainTabBottomBar([this](int index) { onTapItem(index); }, this);
    column->addWidget(m_bottomBar);
    connect(m_pageView, &PageView::pageChanged, this, [this](int page) { onPageChanged(page); });

    m_menuButton = new DraggableButton(
        {.child = new MenuButtonFace,
         .initialPosition = m_menuButtonOffset.value_or(
             QPointF(MainTabBarViewModel::maxXOffset(), MainTabBarViewModel::maxYOffset())),
         .onTap = [this] { openMenu(); },
         .anchor = m_menuButtonAnchor,
         .onPosition = [this](QPointF position) { m_menuButtonOffset = position; }},
        this);
    m_menuButtonOpacity = new QGraphicsOpacityEffect(m_menuButton);
    m_menuButtonOpacity->setOpacity(1);
    // At full opacity the effect has nothing to add, and it would draw the button through an
    // extra pass whenever the page beneath it repaints.
    m_menuButtonOpacity->setEnabled(false);
    // Follows the fade: the effect switches on once the opacity drops below 1 and off again when
    // it is back at 1.
    connect(m_menuButtonOpacity, &QGraphicsOpacityEffect::opacityChanged, this,
            [effect = m_menuButtonOpacity](qreal opacity) { effect->setEnabled(opacity < 1); });
    m_menuButton->setGraphicsEffect(m_menuButtonOpacity);
    m_menuButtonFade = new QPropertyAnimation(m_menuButtonOpacity, "opacity", this);
    m_menuButtonFade->setDuration(kMenuFadeMs);

    connect(&viewModel, &CoreChangeNotifier::changed, this, [this] { renderTours(); });
    // Listens only now because onSelectedTab works on the bottom bar, the menu button and its fade
    // without null checks, so they must exist by then.
    m_selectedTabSubscription = viewModel.selectedTabValue().listen(
        [this](const MainTabBarItem &item) { onSelectedTab(item); });

    // After the first frame.
    QTimer::singleShot(0, this, [this] {
        // The view is the timer's context object, so this is dropped if the view is destroyed
        // first.
        if (m_args.startContest)
            m_args.startContest();
        signNewContractWithTovra();
    });
    if (m_args.listenLivePrices)
        m_args.listenLivePrices();
    if (m_args.startSavings)
        m_args.startSavings();
    // Picks up tour flags that were set before the view connected to the view model's changes.
    renderTours();
}

MainTabBarView::~MainTabBarView()
{
    // Given up before the widgets go, since onSelectedTab works on them.
    m_selectedTabSubscription = {};
    // The page view goes before the page controller that drives it.
    delete m_pageView;
    // Left to QWidget's destructor, the pages would be deleted after the members and so outlive
    // this holder. The explicit delete above keeps the order right.
    m_notificationBloc.reset();
    if (m_args.endContest)
        m_args.endContest();
    // The view model is not owned here and may already be gone, in which case the guarded pointer
    // is null.
    if (m_viewModel)
        m_viewModel->dispose(this);
}

TutorialOverlay *MainTabBarView::firstTimeTour() const
{
    return m_firstTimeTour;
}

SearchTutorialOverlay *MainTabBarView::searchTour() const
{
    return m_searchTour;
}

notification_in_app::NotificationInAppBloc *
MainTabBarView::notificationBlocOf(const QWidget *widget)
{
    // Starts at the widget itself and climbs through its parents, so the nearest tab bar answers.
    // A null widget ends the loop at once.
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (const auto *tabBar = qobject_cast<const MainTabBarView *>(at))
            return tabBar->notificationBloc();
    }
    return nullptr;
}

bool MainTabBarView::needsNewContract(const account::UserInfoV2 &user)
{
    // Both conditions are needed: a user whose verification is not complete is not asked, even
    // with no signed contract on record.
    return user.ekycStatus == account::EkycStatus::complete && !user.lastSignContract;
}

void MainTabBarView::onTapItem(int index)
{
    if (!m_viewModel)
        return;
    const MainTabBarItem item = mainTabBarItemFromIndex(index);
    // Compares with the page on display and not with the published tab, which lags behind by the
    // publish delay. From page 0, a tap on 3 changes the tab; a second tap on 3, with page 3
    // showing, toggles the market tab instead. Tapping the current tab does nothing for the other
    // three.
    const int current = m_pageController ? m_pageController->page() : 0;
    if (index != current) {
        m_viewModel->onTapTab(item);
        m_viewModel->changeTab(item);
    } else if (item == MainTabBarItem::marketPlace) {
        m_bottomNav.marketTabToggle();
    } else if (item == MainTabBarItem::home) {
        m_bottomNav.homeTabToggle();
    }
}

void MainTabBarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    renderMenus();
}

void MainTabBarView::onPageChanged(int page)
{
    // Timers that have run are removed here, so the list does not grow with the number of page
    // changes. Those still pending stay: a move from page 0 to 1 and on to 2 within the delay
    // publishes 1 and then 2.
    std::erase_if(m_publications, [](const TimerHandle &timer) { return !timer.isActive(); });
    m_publications.push_back(clock().singleShot(kPublishDelay, [this, page] {
        // Only the tab bar whose pages these are publishes to the view model.
        if (m_viewModel && m_viewModel->pageController() == m_pageController)
            m_viewModel->changeTabIndex(mainTabBarItemFromIndex(page));
    }));
}

void MainTabBarView::onSelectedTab(MainTabBarItem item)
{
    m_bottomBar->setSelected(getIndex(item));
    // Still uses the anchor left by the previous selection, as the timer below replaces it only
    // after its delay.
    renderMenus();
    // Kept for the next rebuild on the home tab; the button is not moved now.
    m_anchorTimer = clock().singleShot(kAnchorDelay, [this, item] {
        m_menuButtonAnchor =
            item == MainTabBarItem::home ? std::optional<QPointF>(restingPoint()) : std::nullopt;
    });
}

void MainTabBarView::renderMenus()
{
    // Reads the published tab, so the menus change together with the bottom bar's mark. Without a
    // view model they are hidden.
    const bool home = m_viewModel && m_viewModel->selectedTab() == MainTabBarItem::home;
    m_menuButton->setVisible(home);
    if (m_quickActions) {
        // At most one group shows. While the menu button is visible neither does; otherwise
        // m_supportMenuShown picks between them.
        m_quickActions->setVisible(home && !m_menuButtonVisible && !m_supportMenuShown);
        m_support->setVisible(home && !m_menuButtonVisible && m_supportMenuShown);
    }
    if (!home)
        return;
    if (m_quickActions) {
        m_quickActions->place(m_bottomBar->height());
        m_support->place(m_bottomBar->height());
    }
    // The faded button is still a shown widget on the home tab, so it must let the mouse through
    // or it would take taps meant for what lies below.
    m_menuButton->setAttribute(Qt::WA_TransparentForMouseEvents, !m_menuButtonVisible);
    const double opacity = m_menuButtonVisible ? 1 : 0;
    // The end value is compared too, so a call during the fade, such as from a resize, does not
    // restart it. If the menu closes when the opacity is 0.4 on its way to 0, the target 1 differs
    // from both values and a new fade runs from 0.4 to 1.
    if (m_menuButtonOpacity->opacity() != opacity && m_menuButtonFade->endValue() != opacity) {
        m_menuButtonFade->stop();
        m_menuButtonFade->setStartValue(m_menuButtonOpacity->opacity());
        m_menuButtonFade->setEndValue(opacity);
        m_menuButtonFade->start();
    }
    m_menuButton->setAnchor(m_menuButtonAnchor);
    // Each raise puts a widget on top of the earlier ones, so the order matters: button, menu
    // groups, first-time tour, search tour.
    m_menuButton->raise();
    if (m_quickActions) {
        m_quickActions->raise();
        m_support->raise();
    }
    if (m_firstTimeTour)
        m_firstTimeTour->raise();
    if (m_searchTour)
        m_searchTour->raise();
}

void MainTabBarView::renderTours()
{
    if (!m_viewModel)
        return;
    // The callbacks below capture this guarded pointer, because the view model may be destroyed
    // while a tour is still up.
    const QPointer<MainTabBarViewModel> viewModel = m_viewModel;
    // Runs on each change of the view model, so it compares the flag with the overlay: only a
    // difference builds or removes one. With no user held, the verification counts as not
    // incomplete.
    if (viewModel->showFirstTimeTour() && !m_firstTimeTour) {
        const account::UserInfoV2 *user = m_args.userInfo ? m_args.userInfo() : nullptr;
        m_firstTimeTour = new TutorialOverlay(
            this, {.ekycIncomplete = user && user->ekycStatus == account::EkycStatus::incomplete,
                   .watchListTour = m_args.watchListTour && m_args.watchListTour(),
                   .onFinish =
                       [this](const CenterTargetKey &key) {
                           if (key == CenterKey::ekyc() && m_args.openOnboarding)
                               m_args.openOnboarding();
                       },
                   .onTourEnd =
                       [viewModel] {
                           if (viewModel)
                               viewModel->setShowFirstTimeTour(false);
                       }});
        m_firstTimeTour->setStartGate(m_args.afterOverlays);
    } else if (!viewModel->showFirstTimeTour() && m_firstTimeTour) {
        // Hidden at once: deletion waits for the event loop.
        m_firstTimeTour->hide();
        // Not deleted directly, as the tour's own end callback clears the flag and can lead here
        // while the overlay is still running its code.
        m_firstTimeTour->deleteLater();
        // Cleared now, so that setting the flag again builds a new overlay even before the old one
        // is deleted.
        m_firstTimeTour = nullptr;
    }
    if (viewModel->showSearchTour() && !m_searchTour) {
        m_searchTour = new SearchTutorialOverlay(
            this, {SearchCenterKey::home(), SearchCenterKey::portfolio()},
            [viewModel](const CenterTargetKey &key) {
                if (!viewModel)
                    return;
                if (key == SearchCenterKey::home())
                    viewModel->changeTab(MainTabBarItem::categories);
                else if (key == SearchCenterKey::portfolio())
                    viewModel->goExampleStock();
            },
            [viewModel] {
                if (viewModel)
                    viewModel->setShowSearchTour(false);
            });
        m_searchTour->setStartGate(m_args.afterOverlays);
    } else if (!viewModel->showSearchTour() && m_searchTour) {
        // Hidden at once: deletion waits for the event loop.
        m_searchTour->hide();
        m_searchTour->deleteLater();
        m_searchTour = nullptr;
    }
    if (m_searchTour)
        m_searchTour->raise();
}

// Most starts never open the menus: their icons and layouts wait for the first tap.
void MainTabBarView::buildMenus()
{
    // The groups are built once only: the actions are moved out of m_args below, so a second build
    // would find them empty.
    if (m_quickActions)
        return;
    const ThemeData &theme = ThemeModel::current();
    // The support entry is made here because it switches groups within this view; the supplied
    // actions follow it, so two of them make a group of three.
    std::vector<FloatingMenu::Action> quickActions{
        {QStringLiteral("home_menu_support"), [this] { showSupport(true); }}};
    for (FloatingMenu::Action &action : m_args.quickActions)
        quickActions.push_back(std::move(action));
    m_quickActions = new FloatingMenu(
        std::move(quickActions),
        {.openIcon = QStringLiteral("icons/home/home_menu.svg"),
         .openFill = theme.primaryColor,
         .closeIcon = QStringLiteral("icons/home/home_three_dot.svg"),
         .closeFill = theme.scaffoldBackgroundColor},
        [this] { closeMenu(); }, this);
    m_quickActions->setObjectName(QStringLiteral("HomeActionExpandable"));
    std::vector<FloatingMenu::Action> supportActions = std::move(m_args.supportActions);
    for (FloatingMenu::Action &action : supportActions) {
        // Only "Góp ý" closes the support group; the others leave it open.
        if (action.titleKey != QLatin1String("support_menu_feedback"))
            continue;
        // The old handler is moved into the capture before the new one is assigned, so the wrapper
        // still calls it first. m_support is set further down, but a press can come only after
        // that.
        action.onPressed = [this, open = std::move(action.onPressed)] {
            if (open)
                open();
            // The feedback page now covers the home, so the group is no longer drawn; it is
            // still the group the host shows and closes all the same.
            if (!m_support->isHidden() && m_support->isOpen())
                m_support->toggle();
        };
    }
    m_support = new FloatingMenu(
        std::move(supportActions),
        {.openIcon = QStringLiteral("feedback_center/button.svg"),
         .openFill = QColor(palette::kPaleBlue),
         .closeIcon = QStringLiteral("feedback_center/close.svg"),
         .closeFill = theme.primaryColor},
        [this] { showSupport(false); }, this);
    m_support->setObjectName(QStringLiteral("FbExpandable"));
}

void MainTabBarView::openMenu()
{
    m_menuButtonVisible = false;
    // Reset so that the menu starts with the quick actions, even if the support group was the last
    // one chosen.
    m_supportMenuShown = false;
    // Must come first: on the first tap the groups do not exist yet. renderMenus then shows,
    // places and raises them.
    buildMenus();
    // The host always brings a group up open.
    m_quickActions->setOpen(true);
    renderMenus();
}

void MainTabBarView::closeMenu()
{
    // Hides both groups and fades the button back in. The groups are kept for the next opening.
    m_menuButtonVisible = true;
    renderMenus();
}

void MainTabBarView::showSupport(bool shown)
{
    m_supportMenuShown = shown;
    buildMenus();
    // The support group comes up open; once it has closed, the quick actions come back open.
    (shown ? m_support : m_quickActions)->setOpen(true);
    renderMenus();
}

void MainTabBarView::signNewContractWithTovra()
{
    const account::UserInfoV2 *user = m_args.userInfo ? m_args.userInfo() : nullptr;
    // Nothing happens while no user is held. This check runs once per view, from the start-up
    // timer.
    if (user && needsNewContract(*user) && m_args.showTermsUpdate)
        m_args.showTermsUpdate();
}

QPointF MainTabBarView::restingPoint()
{
    return {MainTabBarViewModel::maxXOffset(), MainTabBarViewModel::maxYOffset()};
}

} // namespace tovra::screens
