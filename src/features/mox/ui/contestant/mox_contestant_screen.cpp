/*
 * Puts together the contestant's page: a scrolling header with the standing and the assets, two
 * tabs below it, and a bar floating on top. The constructor builds the widgets first and connects
 * them afterwards, because the handlers use the refresher, the tabs and the labels made by
 * header(). Leaderboard states lead to renderNumbers(), and history states decide whether pulling
 * up for more is enabled. The refresh controller's signals start the coroutines onRefresh() and
 * onLoadMore(), which report back to it when the data calls have finished. The three state holders
 * are used by reference throughout and must outlive the screen.
 */
#include "features/mox/ui/contestant/mox_contestant_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_text.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/contestant/mox_contestant_app_bar.h"
#include "features/mox/ui/contestant/mox_contestant_asset_view.h"
#include "features/mox/ui/contestant/mox_contestant_history_tab.h"
#include "features/mox/ui/contestant/mox_contestant_portfolio_tab.h"
#include "features/mox/ui/controls/mox_background_field.h"
#include "features/mox/ui/controls/mox_countdown_contestant.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/controls/mox_white_card.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_cards.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "features/mox/ui/state/mox_order_history_cubit.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "features/mox/ui/transfer/mox_cancel_dialog.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// Builds one captioned number. The value label is handed back through the reference, so the
// caller's member points to it and renderNumbers() can replace the "--".
QWidget *half(const QString &icon, const QString &captionKey, QLabel *&value, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(4);
    auto *head = new QHBoxLayout();
    head->addStretch(1);
    head->addWidget(moxIcon(icon, 16, box));
    head->addWidget(moxLabel(i18n(captionKey), 12, 600, QColor::fromRgba(palette::kTextGrey), box));
    head->addStretch(1);
    column->addLayout(head);
    value = moxLabel(QStringLiteral("--"), 20, 800, QColor::fromRgba(c::kDarkBlue), box);
    value->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    return box;
}

// One half of the bar under the assets card: an icon above its label.
class ActionHalf final : public TapArea
{
public:
    ActionHalf(const QString &icon, const QString &key, std::function<void()> onTap,
               QWidget *parent)
        : TapArea(std::move(onTap), parent)
    {
        // The translation key doubles as the object name, so each half can be found by it.
        setObjectName(key);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 12, 8, 12);
        row->addStretch(1);
        row->addWidget(moxIcon(icon, 20, this));
        row->addWidget(moxLabel(i18n(key), 14, 700, Qt::white, this));
        row->addStretch(1);
    }
};

} // namespace

MoxContestantScreen::MoxContestantScreen(Holders holders, std::unique_ptr<MoxNavigator> navigator,
                                         QWidget *parent)
    : QWidget(parent)
    , m_holders(holders)
    , m_navigator(std::move(navigator))
    , m_refresh(new RefreshController(this))
{
    setObjectName(QStringLiteral("MoxContestantScreen"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(c::kNight));
    setPalette(colours);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new ScrollPage({}, this);
    column->addWidget(m_scroll);
    auto *inner = new QWidget();
    auto *content = new QVBoxLayout(inner);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    // header() also creates m_pnl, m_rank, m_numberCard and m_assets, so it has to run before the
    // first renderNumbers().
    content->addWidget(new MoxBackgroundFieldContestant(header(), inner));
    m_tabBar = new TovraTabBar(
        {i18n(QStringLiteral("mox_tab_portfolio")), i18n(QStringLiteral("mox_tab_history"))}, false,
        inner);
    m_tabBar->setFixedHeight(44);
    m_tabBar->setAutoFillBackground(true);
    content->addWidget(m_tabBar);
    m_pages = new QStackedWidget(inner);
    // Only the portfolio page exists from the start; onTab() adds the history page on its first
    // visit.
    m_portfolioTab = new MoxContestantPortfolioTab(m_holders.portfolio, m_pages);
    m_pages->addWidget(m_portfolioTab);
    content->addWidget(m_pages);
    content->addStretch(1);
    m_scroll->setContent(inner);
    connect(m_tabBar, &TovraTabBar::currentChanged, this, [this](int index) { onTab(index); });

    // The bar is a child of the screen but not part of its layout, so it lies over the scrolling
    // page and gets its width from resizeEvent().
    m_appBar = new MoxContestantAppBar(
        m_holders.portfolio, m_holders.leaderboard,
        {.back = [] { locator().get<NavigationServiceType>().pop(); },
         .rules =
             [this] {
                 m_navigator->toOverview();
                 MoxTracking::actionTapViewRule(QStringLiteral("contestant-screen"));
             },
         .stop =
             [this] {
                 auto &navigation = locator().get<NavigationServiceType>();
                 launch(nullptr, navigation.showSafeAppBottomSheet(
                                     new MoxCancelDialog(m_holders.portfolio, navigation)));
             }},
        this);
    // Keeps the bar above its sibling, the scroll page; otherwise stacking would depend on the
    // order of creation.
    m_appBar->raise();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, m_appBar,
            &MoxContestantAppBar::onScroll);

    m_refresher = new SmartRefresher(m_scroll, *m_refresh, {.enablePullDown = true});
    connect(m_refresh, &RefreshController::refreshRequested, this,
            [this] { launch(this, onRefresh()); });
    connect(m_refresh, &RefreshController::loadRequested, this,
            [this] { launch(this, onLoadMore()); });
    connect(&m_holders.leaderboard, &CoreBlocBase::stateChanged, this, [this] { renderNumbers(); });
    connect(&m_holders.history, &MoxOrderHistoryCubit::stateChanged, this, [this] {
        // Checked again at each history state. The tab pointer is tested first because it is null
        // until the history tab is first opened, and the index keeps the portfolio tab from
        // loading more orders.
        m_refresher->setEnablePullUp(m_historyTab && m_tabBar->currentIndex() == 1 &&
                                     m_historyTab->canLoadMore());
    });
    // Added after the state signal is connected, so the resulting change reaches renderNumbers();
    // the direct call below covers the state that is there already.
    m_holders.leaderboard.add(MoxGetOnceLeaderboardEvent{});
    renderNumbers();
}

// Defaulted here, where the MoxNavigator header is included, because a unique_ptr needs the
// complete type to delete its object.
MoxContestantScreen::~MoxContestantScreen() = default;

// Builds everything above the tabs as one block. The user hooks may be unset, in which case the
// avatar gets an empty URL and the name stays empty.
QWidget *MoxContestantScreen::header()
{
    auto *block = new QWidget();
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(16, 64, 16, 16);
    column->setSpacing(10);
    const MoxUserHooks &user = moxUiHooks().user;
    auto *avatar = new CircleNetworkImage(user.avatarUrl ? user.avatarUrl() : QString(), 64, block);
    avatar->setFixedSize(64, 64);
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = moxLabel((user.fullName ? user.fullName() : QString()).toUpper(), 18, 800,
                          Qt::white, block);
    name->setObjectName(QStringLiteral("moxContestantName"));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    // Each hook is tested before it is called, and a missing hook or profile counts as 0 fans,
    // which leaves the line out.
    const int fans =
        user.hasCmProfile && user.hasCmProfile() && user.fanCount ? user.fanCount() : 0;
    if (fans > 0) {
        auto *line = moxLabel(i18n(QStringLiteral("mox_fans_line"),
                                   {{QStringLiteral("count"), QString::number(fans)}}),
                              13, 500, QColor::fromRgba(c::kPnlYellow), block);
        line->setObjectName(QStringLiteral("moxFanLine"));
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    column->addWidget(new MoxCountdownContestant(block));
    // The nested layout has no spacing, so the number card and the leaderboard touch, while the
    // outer column keeps 10 between its blocks. The assets and the action bar are joined in the
    // same way further down.
    auto *standing = new QVBoxLayout();
    standing->setSpacing(0);
    // The card is created without a parent and becomes a child of the block when this layout is
    // added to the column.
    standing->addWidget(numberCard());
    standing->addWidget(new MoxLeaderboardContestant(m_holders.leaderboard, block));
    column->addLayout(standing);
    auto *assets = new QVBoxLayout();
    assets->setSpacing(0);
    m_assets = new MoxContestantAssetView(m_holders.portfolio, block);
    assets->addWidget(m_assets);
    assets->addWidget(actionBar());
    column->addLayout(assets);
    return block;
}

QWidget *MoxContestantScreen::numberCard()
{
    m_numberCard = new MoxWhiteCard(nullptr, 10);
    m_numberCard->setObjectName(QStringLiteral("moxNumberCard"));
    auto *row = new QHBoxLayout(m_numberCard);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        half(QStringLiteral("ic_pnl.svg"), QStringLiteral("mox_total_pnl"), m_pnl, m_numberCard),
        1);
    row->addWidget(
        half(QStringLiteral("ic_rank.svg"), QStringLiteral("mox_rank"), m_rank, m_numberCard), 1);
    // The labels exist only after half() has assigned them, so they are named here and not
    // earlier.
    m_pnl->setObjectName(QStringLiteral("moxOwnPnl"));
    m_rank->setObjectName(QStringLiteral("moxOwnRank"));
    return m_numberCard;
}

QWidget *MoxContestantScreen::actionBar()
{
    auto *bar = new QWidget();
    bar->setAutoFillBackground(true);
    QPalette colours = bar->palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(c::kBlue));
    bar->setPalette(colours);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_transfer = new ActionHalf(
        QStringLiteral("ic_deposit.svg"), QStringLiteral("mox_transfer"),
        [this] { m_navigator->toTransferBalance(QStringLiteral("contestant-screen")); }, bar);
    m_trade = new ActionHalf(
        QStringLiteral("ic_transact.svg"), QStringLiteral("mox_trade"),
        [this] {
            // The event is checked at each tap, not when the bar is built, so a screen opened
            // before the event can trade once it runs. Outside the event the tap does nothing.
            if (moxInjector().get<MoxConfig>().inEvent())
                m_navigator->toTrading();
        },
        bar);
    row->addWidget(m_transfer, 1);
    row->addWidget(m_trade, 1);
    return bar;
}

// Copies the leaderboard state into the number card. Without an own entry both formatters receive
// an empty optional, the same as for an entry whose value is missing.
void MoxContestantScreen::renderNumbers()
{
    const MoxLeaderboardState &state = m_holders.leaderboard.state();
    m_pnl->setText(getPnlString(state.me ? state.me->pnl : std::nullopt));
    m_rank->setText(getRankString(state.me ? state.me->rank : std::nullopt));
    const MoxConfig &config = moxInjector().get<MoxConfig>();
    // The bottom is flat only when the board has entries and the start time has been reached. With
    // a start at 9:00 the card stays round at 8:59 and can turn flat from 9:00 on, since the start
    // itself no longer counts as before.
    m_numberCard->setFlatBottom(!state.board.isEmpty() && !(config.nowTime() < config.startTime()));
}

void MoxContestantScreen::onTab(int index)
{
    // Creating the tab also launches its first load, so the orders are not fetched by this screen
    // until the user opens the history. Later visits reuse the same tab.
    if (index == 1 && !m_historyTab) {
        m_historyTab = new MoxContestantHistoryTab(m_holders.history, m_pages);
        m_pages->addWidget(m_historyTab);
    }
    // The casts give both branches one type; two unrelated widget pointers could not be combined
    // in a conditional expression.
    m_pages->setCurrentWidget(index == 1 ? static_cast<QWidget *>(m_historyTab)
                                         : static_cast<QWidget *>(m_portfolioTab));
    // The index test comes first, so the history tab is not dereferenced while it may still be
    // null.
    m_refresher->setEnablePullUp(index == 1 && m_historyTab->canLoadMore());
}

// Asks for the leaderboard whichever tab is open, but reloads and waits for the data of the
// current tab only.
QCoro::Task<> MoxContestantScreen::onRefresh()
{
    // The screen can be destroyed while the coroutine is suspended. The QPointer then turns null,
    // and the check after the wait keeps m_refresh from being reached through a dead object.
    const QPointer<MoxContestantScreen> self(this);
    m_holders.leaderboard.add(MoxGetLeaderboardEvent{.showLoading = false});
    const int index = m_tabBar ? m_tabBar->currentIndex() : 0;
    if (index == 0) {
        auto reload = m_holders.portfolio.fetchData();
        co_await std::move(reload);
    } else {
        auto reload = m_holders.history.getData();
        co_await std::move(reload);
    }
    if (self)
        m_refresh->refreshCompleted();
}

// Waits for the next history page and then ends the loading state of the controller, with the same
// guard as onRefresh(). Whether another pull is possible is decided by the history state handler,
// not here.
QCoro::Task<> MoxContestantScreen::onLoadMore()
{
    const QPointer<MoxContestantScreen> self(this);
    auto more = m_holders.history.loadMore();
    co_await std::move(more);
    if (self)
        m_refresh->loadComplete();
}

void MoxContestantScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the floating bar, so it is stretched to the new width here, while its own
    // height is kept.
    m_appBar->setGeometry(0, 0, width(), m_appBar->height());
}

} // namespace tovra::mox
