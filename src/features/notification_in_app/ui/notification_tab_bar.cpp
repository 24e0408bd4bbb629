/*
 * Shows one chip per notification tab in a strip that scrolls sideways. A click on a chip only
 * asks the TabCubit to switch; the highlight and the scrolling follow from its stateChanged
 * signal, so a swipe of the pages updates the bar in the same way. Unread dots follow the bloc's
 * state separately. The bloc and the TabCubit are held by reference and must outlive the bar.
 */
#include "features/notification_in_app/ui/notification_tab_bar.h"

#include "core/i18n.h"
#include "features/notification_in_app/ui/state/notification_in_app_bloc.h"
#include "features/notification_in_app/ui/tab_base.h"
#include "features/notification_in_app/ui/tab_cubit.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/sideways_strip.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

namespace tovra::notification_in_app {

namespace {

constexpr int kTabBarHeight = 48;
constexpr int kTabBarScrollMs = 300;
constexpr int kTabBarGap = 8;
// Cộng đồng and Thông báo sit past the window's edge.
constexpr int kTabBarFirstFarPage = 3;

QString notificationChipTitle(NotificationTab tab)
{
    switch (tab) {
    case NotificationTab::all:
        return i18n(QStringLiteral("notification_tab_all"));
    case NotificationTab::transaction:
        return i18n(QStringLiteral("notification_tab_transaction"));
    case NotificationTab::balance:
        return i18n(QStringLiteral("notification_tab_balance"));
    case NotificationTab::community:
        return i18n(QStringLiteral("notification_tab_community"));
    case NotificationTab::other:
        return i18n(QStringLiteral("notification_tab_other"));
    }
    return {};
}

} // namespace

NotificationTabBar::NotificationTabBar(NotificationInAppBloc &bloc, TabCubit &tabs, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_tabs(tabs)
{
    setObjectName(QStringLiteral("NotificationTabBar"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const int side = int(SizeConfig::horizontalPadding());
    QHBoxLayout *row = nullptr;
    // sidewaysStrip fills in `row`, which is null until this call, so the row may be used only
    // after it.
    m_scroll = sidewaysStrip(kTabBarHeight, row, QMargins(side, 0, side, 0), this);
    row->setSpacing(kTabBarGap);
    layout->addWidget(m_scroll);
    for (const NotificationTab tab : kNotificationTabs) {
        auto *chip = new TabBase(notificationChipTitle(tab), m_scroll->widget());
        chip->setObjectName(QStringLiteral("NotificationTabChip%1").arg(notificationTabIndex(tab)));
        connect(chip, &QAbstractButton::clicked, this, [this, tab] { m_tabs.switchTo(tab); });
        row->addWidget(chip, 0, Qt::AlignVCenter);
        // Chips are stored by tab index, the same index the render methods use to look them up;
        // chip() throws for an index outside the array.
        m_chips[std::size_t(notificationTabIndex(tab))] = chip;
    }
    // Takes up the spare width, so the chips stay together at the left when the row is wider than
    // they need.
    row->addStretch(1);
    m_scrolling = new QVariantAnimation(this);
    m_scrolling->setDuration(kTabBarScrollMs);
    m_scrolling->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_scrolling, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scroll->horizontalScrollBar()->setValue(value.toInt());
    });

    // Connecting does not replay the current state, hence the explicit render calls below for the
    // first display.
    connect(&m_tabs, &TabCubit::stateChanged, this, [this] {
        renderSelection();
        followSelection();
    });
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, &NotificationTabBar::renderUnread);
    renderSelection();
    renderUnread();
    if (m_tabs.state().tab == NotificationTab::community) {
        // After the first layout, when the row knows how far it can scroll.
        QTimer::singleShot(0, this,
                           [this] { scrollTo(m_scroll->horizontalScrollBar()->maximum()); });
    }
}

// Sets all chips rather than just the new one, so the chip selected before loses its highlight.
void NotificationTabBar::renderSelection()
{
    for (const NotificationTab tab : kNotificationTabs)
        chip(notificationTabIndex(tab))->setSelected(m_tabs.state().tab == tab);
}

void NotificationTabBar::renderUnread()
{
    const NotificationState &state = m_bloc.state();
    for (const NotificationTab tab : kNotificationTabs) {
        // The All chip never carries a dot.
        chip(notificationTabIndex(tab))
            ->setHasUnread(tab != NotificationTab::all && state.hasUnreadInOneWeek(tab));
    }
}

// Moves the strip only when it rests at the wrong end for the selected tab. With the bar at 0,
// choosing page 3 scrolls to the maximum; with the bar at 40 it stays where the user left it.
// Choosing page 1 at 40 scrolls back to 0.
void NotificationTabBar::followSelection()
{
    const QScrollBar *bar = m_scroll->horizontalScrollBar();
    const bool far = notificationTabIndex(m_tabs.state().tab) >= kTabBarFirstFarPage;
    if (far && bar->value() < 1)
        scrollTo(bar->maximum());
    else if (!far && bar->value() > 1)
        scrollTo(0);
}

// Starts from the bar's present value, so a call during a running scroll turns it towards the new
// offset without a jump.
void NotificationTabBar::scrollTo(int offset)
{
    // One animation object serves all scrolls, so the running one is stopped before its end points
    // are replaced.
    m_scrolling->stop();
    m_scrolling->setStartValue(m_scroll->horizontalScrollBar()->value());
    m_scrolling->setEndValue(offset);
    m_scrolling->start();
}

} // namespace tovra::notification_in_app
