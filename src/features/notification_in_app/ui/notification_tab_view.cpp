/*
 * Keeps the tab pages and the TabCubit in step in both directions. A chip tap arrives as a tab
 * state and animates the pages, while a page change is reported back to the TabCubit.
 * m_animatingTo holds the target during a tap's animation and keeps the pages in between from
 * being reported as selections.
 */
#include "features/notification_in_app/ui/notification_tab_view.h"

#include "features/notification_in_app/ui/state/notification_state.h"
#include "features/notification_in_app/ui/tab_cubit.h"
#include "features/notification_in_app/ui/tab_view_base.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"

#include <QVBoxLayout>

namespace tovra::notification_in_app {

namespace {

constexpr int kTabViewAnimationMs = 300;

} // namespace

NotificationTabView::NotificationTabView(NotificationInAppBloc &bloc, TabCubit &tabs,
                                         QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_tabs(tabs)
{
    setObjectName(QStringLiteral("NotificationTabView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Starting on the selected tab's page means that opening on another tab needs no animation.
    m_controller = new PageController(notificationTabIndex(m_tabs.state().tab), this);
    m_pages = new PageView(*m_controller, this);
    m_pages->setPages(int(kNotificationTabs.size()), [this](int index, QWidget *pageParent) {
        return new TabViewBase(m_bloc, notificationTabFromIndex(index), pageParent);
    });
    layout->addWidget(m_pages);
    connect(&m_tabs, &TabCubit::stateChanged, this, &NotificationTabView::onTabState);
    connect(m_pages, &PageView::pageChanged, this, &NotificationTabView::onPageChanged);
    // A drag takes over from an animation it interrupts.
    connect(m_pages, &PageView::interactionChanged, this, [this](bool active) {
        if (active)
            m_animatingTo.reset();
    });
}

NotificationTabView::~NotificationTabView()
{
    // The pages go before the controller that drives them.
    delete m_pages;
}

void NotificationTabView::onTabState()
{
    const TabState &state = m_tabs.state();
    // Only changes marked fromTab move the pages. onPageChanged passes false to switchTo, as the
    // pages have already moved there.
    if (!state.fromTab)
        return;
    const int target = notificationTabIndex(state.tab);
    // During an animation the current page may equal the target while the pages are still heading
    // elsewhere, so such a tap must still redirect them.
    if (target == m_pages->currentPage() && !m_animatingTo)
        return;
    // Set before the animation starts, so the filter in onPageChanged is ready for its first page
    // change.
    m_animatingTo = target;
    m_controller->animateToPage(target, kTabViewAnimationMs, QEasingCurve::InOutCubic);
}

// After a tap that leads from page 0 to 3, pages 1 and 2 are ignored and 3 ends the wait. With no
// target set, as in a swipe, the page is passed on directly.
void NotificationTabView::onPageChanged(int page)
{
    if (m_animatingTo) {
        if (page != *m_animatingTo)
            return; // a page passed on the way to the tapped tab
        m_animatingTo.reset();
    }
    m_tabs.switchTo(notificationTabFromIndex(page), false);
}

} // namespace tovra::notification_in_app
