/*
 * Shows one tab's list as cards and passes the user's gestures to the bloc as events. Pulling down
 * asks for newer notifications, pulling up for older ones, and clicking an unread card marks it.
 * Nothing is changed locally: the bloc's next state comes back through `stateChanged`, which ends
 * the refresh indicators and renders again. Cards are rebuilt only when the list differs from the
 * one shown.
 */
#include "features/notification_in_app/ui/tab_view_base.h"

#include "core/i18n.h"
#include "features/notification_in_app/ui/in_app_notification_card.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/states/empty_state_list_view.h"

#include <QVBoxLayout>

namespace tovra::notification_in_app {

namespace {

constexpr int kTabViewCardGap = 12;

/// The empty tab: a picture and a line inviting the user back later.
QWidget *notificationEmptyIndicator(QWidget *parent)
{
    auto *indicator =
        new EmptyStateListView({.message = i18n(QStringLiteral("notification_empty")),
                                .children = {},
                                .imageAsset = QStringLiteral("notification/empty.svg")},
                               parent);
    indicator->setObjectName(QStringLiteral("NotificationEmptyIndicator"));
    return indicator;
}

} // namespace

// Keeps a reference to the bloc, which must outlive this widget.
TabViewBase::TabViewBase(NotificationInAppBloc &bloc, NotificationTab tab, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_tab(tab)
{
    setObjectName(QStringLiteral("NotificationTabView%1").arg(notificationTabIndex(tab)));
    setProperty(PageView::kKeepAlive, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_refresh = new RefreshController(this);
    m_list = new ScrollPage({}, this);
    layout->addWidget(m_list);
    m_refresher =
        new SmartRefresher(m_list, *m_refresh, {.enablePullDown = true, .enablePullUp = false});
    connect(m_refresh, &RefreshController::refreshRequested, this,
            [this] { m_bloc.add(LoadNewerNotificationTabEvent{m_tab}); });
    connect(m_refresh, &RefreshController::loadRequested, this,
            [this] { m_bloc.add(LoadOlderNotificationTabEvent{m_tab}); });
    // Fires for changes in other tabs too, so both calls look only at this tab's part of the
    // state.
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] {
        endRefreshWhenDone();
        render();
    });
    // Shows what the bloc already holds, without waiting for its next change.
    render();
}

TabViewBase::~TabViewBase()
{
    // Goes first, while the list and the controller it was built on still exist; those are
    // children and are deleted later by the base class.
    delete m_refresher;
}

void TabViewBase::endRefreshWhenDone()
{
    // Success and failure both end the indicators.
    if (m_bloc.state().loadState(m_tab) == NotificationLoadState::loading)
        return;
    if (m_refresh->isRefresh())
        m_refresh->refreshCompleted(true);
    if (m_refresh->isLoading())
        m_refresh->loadComplete();
}

void TabViewBase::render()
{
    const NotificationState &state = m_bloc.state();
    // `m_built` covers the first pass: an empty list equals the still empty `m_shown`, and the
    // empty picture would not be built.
    if (!m_built || state.list(m_tab) != m_shown)
        rebuildCards();
    // A change of read marks alone updates the cards in place.
    for (InAppNotificationCard *card : std::as_const(m_cards))
        card->setRead(state.readData.checkReadStatus(card->notification()));
    m_refresher->setEnablePullUp(state.hasMore(m_tab));
}

void TabViewBase::rebuildCards()
{
    const NotificationState &state = m_bloc.state();
    // A copy of what the cards are built from, for the next comparison.
    m_shown = state.list(m_tab);
    m_built = true;
    m_cards.clear();
    const int side = int(SizeConfig::horizontalPadding());
    auto *content = new QWidget();
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(side, kTabViewCardGap, side, kTabViewCardGap);
    column->setSpacing(kTabViewCardGap);
    if (m_shown.isEmpty()) {
        column->addWidget(notificationEmptyIndicator(content), 1);
    } else {
        for (const InAppNotification &notification : std::as_const(m_shown)) {
            auto *card = new InAppNotificationCard(
                notification, state.readData.checkReadStatus(notification), content);
            // The read status is checked at the click, as `render()` may have changed it since the
            // card was built. The card turns read when the new state is rendered.
            connect(card, &QAbstractButton::clicked, this, [this, card] {
                if (!card->isRead())
                    m_bloc.add(MarkAsReadNotificationEvent{card->notification()});
            });
            column->addWidget(card);
            m_cards.append(card);
        }
        // Takes up the spare height, so a few cards stay at the top.
        column->addStretch(1);
    }
    m_list->setContent(content);
}

} // namespace tovra::notification_in_app
