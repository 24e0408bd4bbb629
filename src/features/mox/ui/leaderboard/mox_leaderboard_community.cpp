/*
 * Runs the contest tab of the community feed as a small state machine over a borrowed bloc. The
 * constructor builds the lasting widgets once; after that bloc changes, registration changes and
 * the footer's toggle all end in render(), which picks one view and shows or hides the parts to
 * fit. Podium cards and the own row are updated in place where possible, while the footer and the
 * followee board are replaced in layout slots that keep their position. Live updating hangs on the
 * visibility stream: it starts when the tab comes on screen, stops when it leaves, and a periodic
 * tick refetches the board or ends it.
 */
#include "features/mox/ui/leaderboard/mox_leaderboard_community.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/data/mox_user_data.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_leaderboard_rows.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/controls/mox_background_field.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/leaderboard/mox_followee_board.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_podium.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_podium_bottom.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_share_picture.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// Besides spacing the refetches, this bounds how long live updating can outlast the trading hours,
// as they are checked only on a tick.
constexpr auto kLiveRefetch = std::chrono::seconds(20);

// A bordered button on the dark title block.
class OutlineButton final : public TapArea
{
public:
    OutlineButton(const QString &icon, const QString &text, std::function<void()> onTap,
                  QWidget *parent)
        : TapArea(std::move(onTap), parent)
    {
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        row->setSpacing(4);
        // The icon is optional: the rules button passes an empty name and gets a text-only button.
        if (!icon.isEmpty()) {
            auto *picture = new QLabel(this);
            picture->setPixmap(QIcon(assetsDir() + QLatin1Char('/') + icon).pixmap(14, 14));
            row->addWidget(picture);
        }
        row->addWidget(moxLabel(text, 12, 600, Qt::white, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(c::kCardBorder), 1));
        // Moved in by half a pixel because a pen of width 1 is centred on its line: drawn on the
        // bare edge, half of the stroke would fall outside the widget and be clipped. The radius
        // of half the height gives round ends.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0,
                                height() / 2.0);
    }
};

// The green "ĐĂNG KÝ NGAY" pill.
class RegisterButton final : public TapArea
{
public:
    RegisterButton(std::function<void()> onTap, QWidget *parent) : TapArea(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("moxLeaderboardRegister"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(180, 40);
        auto *row = new QHBoxLayout(this);
        auto *label = moxLabel(i18n(QStringLiteral("mox_register_now")), 14, 800, Qt::white, this);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient green(QPointF(0, 0), QPointF(width(), 0));
        green.setColorAt(0, QColor::fromRgba(c::kGreen));
        green.setColorAt(1, QColor::fromRgba(c::kGreenDeep));
        QPainterPath pill;
        // The radius of 20 is half the fixed height of 40, so changing the one in setFixedSize()
        // calls for changing the other.
        pill.addRoundedRect(QRectF(rect()), 20, 20);
        painter.fillPath(pill, green);
    }
};

} // namespace

MoxLeaderboardCommunity::MoxLeaderboardCommunity(MoxLeaderboardBloc &bloc,
                                                 std::unique_ptr<MoxNavigator> navigator,
                                                 rx::Stream<bool> onScreen, QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_navigator(std::move(navigator))
    , m_refresh(new RefreshController(this))
{
    setObjectName(QStringLiteral("MoxLeaderboardCommunity"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new ScrollPage({}, this);
    column->addWidget(m_scroll);
    // Has no parent yet; it is handed to the background field, which goes into the scroll page
    // once the content is complete. Widgets without a parent that are added to its layout, such as
    // the title block, are reparented by Qt.
    auto *inner = new QWidget();
    auto *content = new QVBoxLayout(inner);
    content->setContentsMargins(12, 12, 12, 0);
    content->setSpacing(10);
    content->addWidget(titleBlock());
    m_updateLine = moxLabel({}, 12, 400, QColor::fromRgba(palette::contest::kSilverLight), inner);
    m_updateLine->setObjectName(QStringLiteral("moxUpdateLine"));
    m_updateLine->setAlignment(Qt::AlignCenter);
    content->addWidget(m_updateLine);
    m_register = new RegisterButton(
        [this] {
            m_navigator->toOverview();
            MoxTracking::actionTapViewRule(QStringLiteral("community-tab-register-button"));
        },
        inner);
    content->addWidget(m_register, 0, Qt::AlignHCenter);
    m_loading = new PlatformLoadingIndicator(20, QColor(Qt::white), inner);
    content->addWidget(m_loading, 0, Qt::AlignHCenter);

    m_board = new QWidget(inner);
    auto *board = new QVBoxLayout(m_board);
    board->setContentsMargins(0, 0, 0, 0);
    board->setSpacing(12);
    m_podiumRow = new QWidget(m_board);
    auto *podium = new QHBoxLayout(m_podiumRow);
    podium->setContentsMargins(0, 0, 0, 0);
    podium->setSpacing(8);
    board->addWidget(m_podiumRow);
    auto *card = new QWidget(m_board);
    auto *list = new QVBoxLayout(card);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    list->addWidget(new MoxLeaderboardHeaderWithPrize(true, card));
    // An empty layout holds the place between header and rows, since the own row comes and goes.
    // The footer and the followee board get slots for the same reason.
    m_ownRowSlot = new QVBoxLayout();
    list->addLayout(m_ownRowSlot);
    m_rows = new MoxLeaderboardPodiumBottom(
        [this](const MoxContestant &row) { openContestant(row); }, card);
    list->addWidget(m_rows);
    m_footerSlot = new QVBoxLayout();
    list->addLayout(m_footerSlot);
    board->addWidget(card);
    m_followeeSlot = new QVBoxLayout();
    board->addLayout(m_followeeSlot);
    content->addWidget(m_board);
    content->addSpacing(80);
    content->addStretch(1);
    m_scroll->setContent(new MoxBackgroundFieldLeaderboard(inner));

    m_refresher = new SmartRefresher(m_scroll, *m_refresh, {.enablePullDown = true});
    // A loading status would make render() hide the board behind the spinner, so a pull asks for
    // the data with showLoading off; the refresher has its own indicator.
    connect(m_refresh, &RefreshController::refreshRequested, this,
            [this] { m_bloc.add(MoxGetLeaderboardEvent{.showLoading = false}); });
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] {
        // The pull ends at the first state that is not loading, whatever its status, so the
        // indicator does not wait for a success.
        if (m_bloc.state().status != DataLoadStatus::loading && m_refresh->isRefresh())
            m_refresh->refreshCompleted();
        render();
    });
    // Subscribed only now because render() touches the labels, the button and the board without
    // null checks; they must all exist before the first callback.
    m_registered = moxUser().hasRegisteredValue().listen([this](bool) { render(); });
    // Builds the first footer, so m_footer is set from here on.
    setExpanded(false);
    m_bloc.add(MoxGetOnceLeaderboardEvent{});
    // Visibility is followed only if the contest is live when the tab is built. The stream replays
    // its current value, so a tab already on screen starts at once.
    if (liveNow())
        m_onScreen = onScreen.listen([this](bool visible) {
            if (visible)
                startLive();
            else
                stopLive();
        });
    render();
}

MoxLeaderboardCommunity::~MoxLeaderboardCommunity()
{
    // The visibility subscription goes first; otherwise a late "visible" could start the timer and
    // the price listening again after stopLive(). The latter must be undone by hand because the
    // bloc outlives this widget.
    m_onScreen = {};
    stopLive();
}

QWidget *MoxLeaderboardCommunity::titleBlock()
{
    auto *block = new QWidget();
    auto *grid = new QVBoxLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    auto *buttons = new QHBoxLayout();
    buttons->addWidget(new OutlineButton(
        QStringLiteral("community/share_leaderboard.svg"), i18n(QStringLiteral("mox_share")),
        [this] {
            // Checked at the time of the tap, since the button is there in every view but only the
            // board view has at least three ranked contestants to picture.
            if (m_view == View::board)
                share();
        },
        block));
    buttons->addStretch(1);
    buttons->addWidget(new OutlineButton(
        {}, i18n(QStringLiteral("mox_rules")),
        [this] {
            m_navigator->toOverview();
            MoxTracking::actionTapViewRule(QStringLiteral("community-tab-top-right"));
        },
        block));
    grid->addLayout(buttons);
    grid->addWidget(moxLeaderboardTitle(block));
    return block;
}

// Both conditions must hold: the contest is running and the market is in trading hours.
bool MoxLeaderboardCommunity::liveNow() const
{
    return moxInjector().get<MoxConfig>().inEvent() && datetime_helper::isTradingTime();
}

// Two sources work together: live prices re-rank the board in between, and the timer refetches it
// from the service.
void MoxLeaderboardCommunity::startLive()
{
    m_bloc.listenLiveStocks();
    m_liveTimer = clock().periodic(kLiveRefetch, [this] { onLiveTick(); });
}

// Also called when nothing was started, for instance by the destructor of a tab that was never on
// screen, so both steps must bear being repeated.
void MoxLeaderboardCommunity::stopLive()
{
    m_bloc.ignoreLiveStocks();
    m_liveTimer.cancel();
}

// Ends live updating by itself once the contest or the trading hours are over, even if the tab
// stays on screen.
void MoxLeaderboardCommunity::onLiveTick()
{
    if (liveNow())
        m_bloc.add(MoxGetLeaderboardEvent{.showLoading = false});
    else
        stopLive();
}

// Swaps the footer for its counterpart, then renders again because the number of further rows
// depends on m_isExpanded. The state is not sent to the bloc; it belongs to this tab alone.
void MoxLeaderboardCommunity::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    // This often runs from the tap callback of the very footer being replaced. Deleting it
    // directly would destroy the object whose callback is still running, hence the retiring
    // helper.
    if (m_footer)
        retireMoxWidget(m_footer);
    if (expanded)
        m_footer = new MoxLeaderboardFooterLess([this] { setExpanded(false); });
    else
        m_footer = new MoxLeaderboardFooterMore(true, [this] { setExpanded(true); });
    m_footerSlot->addWidget(m_footer);
    render();
}

// The order of the checks is the rule: before the start nothing else counts, and loading wins over
// rows still held. Fewer than three contestants count as an empty board, because renderBoard()
// reads places 1 to 3 without checking; a board of two therefore shows no podium and no list.
void MoxLeaderboardCommunity::render()
{
    const MoxLeaderboardState &state = m_bloc.state();
    const MoxConfig &config = moxInjector().get<MoxConfig>();
    if (config.nowTime() < config.startTime())
        m_view = View::beforeEvent;
    else if (state.status == DataLoadStatus::loading)
        m_view = View::loading;
    else if (state.board.size() < 3)
        m_view = View::emptyBoard;
    else
        m_view = View::board;
    m_updateLine->setVisible(m_view != View::loading);
    // Before the start the time is withheld even if the state has one, so the text helper is given
    // no value.
    m_updateLine->setText(
        moxUpdateLineText(m_view == View::beforeEvent ? std::nullopt : state.lastUpdateTime));
    // Offered only where there is no board to look at, and gone as soon as the user is registered,
    // which is why the registration stream triggers render().
    m_register->setVisible((m_view == View::beforeEvent || m_view == View::emptyBoard) &&
                           !moxUser().hasRegistered());
    m_loading->setVisible(m_view == View::loading);
    m_board->setVisible(m_view == View::board);
    if (m_view == View::board)
        renderBoard(state);
    renderFollowees(m_view == View::board);
}

void MoxLeaderboardCommunity::renderBoard(const MoxLeaderboardState &state)
{
    // Second, first, third from the left; the first place's card is wider.
    const std::array<int, 3> places{2, 1, 3};
    // The cards are built on the first board and then kept, so later states only change who stands
    // on them. Order in m_podium is left to right, not by rank: index 0 is the second place, index
    // 1 the first.
    if (m_podium.isEmpty()) {
        auto *row = static_cast<QHBoxLayout *>(m_podiumRow->layout());
        row->addStretch(1);
        for (const int place : places) {
            const MoxContestant contestant = state.board[place - 1];
            // Taken before the append, so it equals the position this card is about to get. The
            // tap looks the contestant up through it and thus opens the present holder, not the
            // one from when the card was built.
            const qsizetype index = m_podium.size();
            auto *card = new MoxFlippable(
                contestant,
                [place](const MoxContestant &holder, QWidget *parent) {
                    return moxPodiumCard(place, holder, parent);
                },
                [this, index] { openContestant(m_podium[index]->card()->contestant()); },
                m_podiumRow);
            const double designWidth = place == 1 ? 120 : 99;
            card->setFixedSize(int(SizeConfig::calculateWidth(designWidth)),
                               place == 1 ? 200 : 172);
            // Aligned at the bottom, so the first place, 200 high against 172, rises 28 above its
            // neighbours.
            row->addWidget(card, 0, Qt::AlignBottom);
            m_podium.append(card);
        }
        row->addStretch(1);
    }
    // For i = 0 the place is 2, which is board[1]; for i = 1 it is place 1, board[0]; for i = 2 it
    // is board[2].
    for (int i = 0; i < 3; ++i)
        m_podium[i]->setContestant(state.board[places[std::size_t(i)] - 1]);
    renderOwnRow(state);
    m_rows->setRows(moxLeaderboardFurtherRows(state.board, state.me, m_isExpanded));
}

// Three cases: no own entry removes the row, the same uid refreshes it in place, and another uid
// or a first entry builds a new tile. The null pointer after removal is what lets a later entry be
// built afresh.
void MoxLeaderboardCommunity::renderOwnRow(const MoxLeaderboardState &state)
{
    if (!state.me) {
        if (m_ownRow)
            retireMoxWidget(m_ownRow);
        m_ownRow = nullptr;
        return;
    }
    if (m_ownRow && m_ownRow->contestant().uid == state.me->uid) {
        m_ownRow->setContestant(*state.me);
        return;
    }
    if (m_ownRow)
        retireMoxWidget(m_ownRow);
    m_ownRow = new MoxLeaderboardTileWithPrize(*state.me,
                                               {.isDark = true, .isAlternate = false, .isMe = true},
                                               [this] { m_navigator->start(); });
    m_ownRowSlot->addWidget(m_ownRow);
}

void MoxLeaderboardCommunity::renderFollowees(bool shown)
{
    // Compares the wish with what exists. Repeated renders in the board view, such as live ones,
    // return here and keep the followee pages already loaded; leaving that view drops the board,
    // and coming back starts again with a new service and the first page.
    if (shown == (m_followees != nullptr))
        return;
    if (m_followees) {
        retireMoxWidget(m_followees);
        m_followees = nullptr;
        return;
    }
    // A fresh service is made for each board, which takes ownership of it.
    m_followees = new MoxFolloweeBoard(moxInjector().create<MoxService>(), [](const QString &id) {
        const auto &user = moxUiHooks().user;
        // The profile hook may be unset; that counts as having no profile. Tracking comes before
        // opening and happens even without an openProfile hook.
        MoxTracking::actionTapViewCmProfile(id, user.hasCmProfile && user.hasCmProfile(),
                                            QStringLiteral("followee-board"));
        if (moxUiHooks().navigation.openProfile)
            moxUiHooks().navigation.openProfile(id, 1);
    });
    m_followeeSlot->addWidget(m_followees);
}

// Shared by podium and further rows. The user's own entry goes to the navigator's start() and is
// not tracked as a profile view; without a userId hook everyone is treated as someone else.
void MoxLeaderboardCommunity::openContestant(const MoxContestant &contestant)
{
    const auto &user = moxUiHooks().user;
    if (user.userId && contestant.uid == user.userId()) {
        m_navigator->start();
        return;
    }
    MoxTracking::actionTapViewCmProfile(contestant.uid, user.hasCmProfile && user.hasCmProfile(),
                                        QStringLiteral("leaderboard"));
    if (moxUiHooks().navigation.openProfile)
        moxUiHooks().navigation.openProfile(contestant.uid, 1);
}

// The desktop cannot hand a file to a share facility: the picture is written to the documents
// folder and its place is told.
void MoxLeaderboardCommunity::share()
{
    // Takes the expansion and the width of the scroll content along, so the picture is composed
    // from the same inputs as the tab.
    MoxLeaderboardSharePicture composition(m_bloc.state(), m_isExpanded,
                                           m_scroll->content()->width());
    const QPixmap picture = composition.render();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The time goes down to milliseconds and the fixed 000 fills it up to six digits below the
    // second: at 14:05:09.042 the name ends in _140509042000.png.
    const QString name =
        QStringLiteral("cm_mx_share_") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) +
        QStringLiteral("000.png");
    const QString path = QDir(folder).filePath(name);
    NavigationServiceType &navigation = locator().get<NavigationServiceType>();
    // Evaluated from left to right, so nothing is written without a documents folder, and saving
    // is tried only once the folder exists. Any of the three failing gives the same short message.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !picture.save(path, "PNG")) {
        navigation.showSnackBar(i18n(QStringLiteral("mox_share_failed")), QColor(palette::kLoss),
                                std::chrono::seconds(2));
        return;
    }
    navigation.showSnackBar(
        i18n(QStringLiteral("mox_share_saved"), {{QStringLiteral("path"), path}}));
}

} // namespace tovra::mox
