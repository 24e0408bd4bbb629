/*
 * Shows two lists that both read one shared cubit state. The screen starts a single fetch that
 * fills both, and each tab listens to stateChanged and picks its own list and its own end flag by
 * type. Scrolling near the end of a tab runs loadMore(), which launches followLoadMore(); the
 * cubit appends the new page to its state, the signal redraws the tab, and the refresh controller
 * is released last. The tabs keep no copy of the users, just the number of rows they have drawn.
 */
#include "features/community/profiles/ui/follow/cm_follow_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/community_profile_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace profileColors = palette::community_profile;

// Runs one load-more request and then frees the controller. The id is taken by value so that it
// lives in the coroutine across the wait, and the QPointer turns null if the tab that owns the
// controller is deleted meanwhile. The cubit is used before the wait and not after it.
QCoro::Task<> followLoadMore(QPointer<RefreshController> refresh, CmUserFollowCubit *cubit,
                             FollowTabType type, QString id, bool isPage)
{
    auto task = type == FollowTabType::follower ? cubit->onFollowerLoadMore(id, isPage)
                                                : cubit->onFollowingLoadMore(id, isPage);
    co_await std::move(task);
    if (refresh)
        refresh->loadComplete();
}

} // namespace

CmUserFollowCard::CmUserFollowCard(const CmUser &user, QWidget *parent) : QWidget(parent)
{
    // The user's id serves as object name, so a row can be looked up with findChild.
    setObjectName(user.id);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    row->addWidget(new CircleNetworkImage(user.avatarUrl, 40, this));
    auto *texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto *name = new QLabel(user.fullName, this);
    name->setStyleSheet(TextStyle{14, 500, 20, QColor(palette::community::kInk)}.styleSheet());
    auto *nickname = new QLabel(QStringLiteral("@") + user.nickname, this);
    nickname->setStyleSheet(
        TextStyle{12, 400, 16, QColor(palette::community::kMuted)}.styleSheet());
    texts->addWidget(name);
    texts->addWidget(nickname);
    row->addLayout(texts, 1);
}

CmFollowListTab::CmFollowListTab(FollowTabType type, QString id, bool isPage,
                                 CmUserFollowCubit &cubit, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_id(std::move(id))
    , m_isPage(isPage)
    , m_cubit(cubit)
    , m_refresh(new RefreshController(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget();
    m_rows = new QVBoxLayout(inner);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The stretch stays last and takes the spare height; render() inserts the list at index 0,
    // above it, so a short list sits at the top.
    m_rows->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll);
    // Asks for more within 20 pixels of the end: with a maximum of 500, from 480 on. The signal
    // fires for many values in that zone, and loadMore() drops the repeats.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, scroll](int value) {
                if (value >= scroll->verticalScrollBar()->maximum() - 20)
                    loadMore();
            });
    connect(&m_cubit, &CmUserFollowCubit::stateChanged, this, [this] { render(); });
    // The shared cubit may already hold lists, and its signal reports changes only, so the present
    // state is drawn at once.
    render();
}

// m_shown is -1 until the first render, which callers see as 0.
int CmFollowListTab::shownCount() const
{
    return std::max(0, m_shown);
}

// Despite their names, the two state flags are true when the list has ended: the cubit sets them
// after an empty page or a failure. Hence the negation in the result.
bool CmFollowListTab::offersMore() const
{
    const CmUserFollowState &state = m_cubit.state();
    const bool stop =
        m_type == FollowTabType::follower ? state.hasFollowerLoadMore : state.hasFollowingLoadMore;
    return !state.isLoading && !stop;
}

void CmFollowListTab::loadMore()
{
    if (!offersMore() || m_refresh->isLoading())
        return;
    // The request is marked before the launch, so that further scroll signals are turned away by
    // the check above until followLoadMore() calls loadComplete().
    m_refresh->requestLoading();
    launch(this, followLoadMore(m_refresh, &m_cubit, m_type, m_id, m_isPage));
}

void CmFollowListTab::render()
{
    const CmUserFollowState &state = m_cubit.state();
    const QList<CmUser> &users =
        m_type == FollowTabType::follower ? state.followers : state.followings;
    // While a fetch runs the count is 0, which clears the old rows. When loading ends the count
    // rises again and the rows are built from the new list, even if it is as long as the previous
    // one.
    const int count = state.isLoading ? 0 : int(users.size());
    // Just the length is compared, so state changes that concern the follow flag or the other tab
    // cost nothing here. The start value -1 differs from 0, so the first call builds a list even
    // without users.
    if (count == m_shown)
        return;
    m_shown = count;
    if (m_list) {
        // deleteLater() waits for the event loop; hiding at once keeps the old rows from showing
        // together with the new ones.
        m_list->hide();
        m_list->deleteLater();
    }
    m_list = new QWidget();
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // All cards are rebuilt, not just the added ones: 20 rows plus a page of 20 gives 40 new cards
    // with 39 dividers between them.
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            column->addWidget(
                new CmFullWidthDivider(1, QColor(palette::community::kDivider), m_list));
        column->addWidget(new CmUserFollowCard(users.at(i), m_list));
    }
    m_rows->insertWidget(0, m_list);
}

CmFollowScreen::CmFollowScreen(QString id, QString title, FollowTabType tab, bool isPage,
                               CmUserFollowCubit &cubit, NavigationServiceType &navigation,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cmFollowScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#cmFollowScreen{background:white;}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("cmFollowHeader"));
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("#cmFollowHeader{background:qlineargradient(x1:0,y1:0,"
                                         "x2:1,y2:0,stop:0 %1,stop:1 %2);}")
                              .arg(QColor(profileColors::kGradientStart).name(),
                                   QColor(profileColors::kGradientEnd).name()));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    // The back handler refers to the navigation service itself, not to the constructor's
    // parameter, so the service must outlive the screen.
    auto &nav = navigation;
    headerLayout->addWidget(new TovraAppBar({.title = std::move(title),
                                             .onBack = [&nav] { nav.pop(); },
                                             .foregroundColor = QColor(Qt::white),
                                             .titleStyle = TextStyle{16, 700, 22, Qt::white}},
                                            header));
    column->addWidget(header);
    m_tabBar = new TovraTabBar({i18n(QStringLiteral("cm_follow_tab_followers")),
                                i18n(QStringLiteral("cm_follow_tab_following"))},
                               false, this);
    m_tabBar->setFixedHeight(44);
    column->addWidget(m_tabBar);
    column->addWidget(new CmFullWidthDivider(1, QColor(palette::community::kTabLine), this));
    m_pages = new QStackedWidget(this);
    // Followers are page 0 and followings page 1. The tab labels above, the start index below and
    // tab() rely on this order.
    m_pages->addWidget(new CmFollowListTab(FollowTabType::follower, id, isPage, cubit, m_pages));
    m_pages->addWidget(new CmFollowListTab(FollowTabType::following, id, isPage, cubit, m_pages));
    column->addWidget(m_pages, 1);
    connect(m_tabBar, &TovraTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    const int index = tab == FollowTabType::follower ? 0 : 1;
    // Both are set directly, so the right page shows even if the tab bar emits nothing because its
    // index did not change.
    m_tabBar->setCurrentIndex(index);
    m_pages->setCurrentIndex(index);
    // Comes after the tabs are built and connected, so they see the loading state as well as the
    // result.
    launch(this, cubit.onFetchUserFollow(id, isPage));
}

CmFollowListTab *CmFollowScreen::tab(FollowTabType type) const
{
    // The cast holds because the constructor puts nothing but CmFollowListTab widgets into the
    // stack.
    return static_cast<CmFollowListTab *>(m_pages->widget(type == FollowTabType::follower ? 0 : 1));
}

} // namespace tovra::community
