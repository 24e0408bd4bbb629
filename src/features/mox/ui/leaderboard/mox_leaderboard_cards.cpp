/*
 * Two small excerpts of the leaderboard for other screens, both drawn from a bloc they borrow by
 * reference and which must therefore outlive them. Each listens for state changes and rebuilds its
 * content widget from scratch in render(), hiding itself when there is nothing to show. The
 * contestant excerpt only listens, so the board must be requested elsewhere, while the overview
 * preview asks for it in its constructor. They also differ in taps: the first has a link of its
 * own, the second acts as one single button over its whole area.
 */
#include "features/mox/ui/leaderboard/mox_leaderboard_cards.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/controls/mox_white_card.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/state/mox_leaderboard_bloc.h"
#include "widgets/controls/tap_area.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// An upper limit; a shorter board gives a shorter preview.
constexpr int kPreviewRows = 5;

// "XEM BẢNG XẾP HẠNG ›" on a trapezoid 16 narrower at each end of its lower edge.
class LeaderboardLink final : public TapArea
{
public:
    LeaderboardLink(std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("moxLeaderboardLink"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
        auto *row = new QHBoxLayout(this);
        auto *label = moxLabel(i18n(QStringLiteral("mox_view_leaderboard")) + QStringLiteral(" ›"),
                               13, 800, QColor::fromRgba(c::kPnlYellow), this);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // At a width of 200 and the fixed height of 40 the corners are (0,0), (200,0), (184,40)
        // and (16,40). Only the painting is slanted; the widget itself stays a rectangle.
        QPainterPath shape;
        shape.moveTo(0, 0);
        shape.lineTo(width(), 0);
        shape.lineTo(width() - 16, height());
        shape.lineTo(16, height());
        shape.closeSubpath();
        painter.fillPath(shape, QColor::fromRgba(c::kNavy));
    }
};

} // namespace

MoxLeaderboardContestant::MoxLeaderboardContestant(MoxLeaderboardBloc &bloc, QWidget *parent)
    : QWidget(parent), m_bloc(bloc), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MoxLeaderboardContestant"));
    m_column->setContentsMargins(0, 0, 0, 0);
    // With this widget as the context, Qt drops the connection when it is destroyed, which matters
    // because the bloc lives on.
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    render();
}

int MoxLeaderboardContestant::rowCount() const
{
    // Counts the tiles actually built, found by type anywhere below the content: 0 while hidden, 1
    // for a board of one contestant, otherwise 2. The link is not a tile and is left out.
    return m_content ? int(m_content->findChildren<MoxLeaderboardTile *>().size()) : 0;
}

void MoxLeaderboardContestant::render()
{
    if (m_content)
        retireMoxWidget(m_content);
    m_content = nullptr;
    const MoxConfig &config = moxInjector().get<MoxConfig>();
    const auto &board = m_bloc.state().board;
    // Written as "not before the start", so the excerpt already appears at the exact start time.
    const bool shown = !(config.nowTime() < config.startTime()) && !board.isEmpty();
    setVisible(shown);
    if (!shown)
        return;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MoxLeaderboardTile(board.first(), true, m_content));
    // With a single contestant first() and last() are the same row, which would otherwise be shown
    // twice.
    if (board.size() > 1)
        column->addWidget(new MoxLeaderboardTile(board.last(), false, m_content));
    column->addWidget(new LeaderboardLink(
        [] {
            // The hook may be unset, in which case the tap changes no tab but is still tracked.
            if (moxUiHooks().navigation.toCommunityTab)
                moxUiHooks().navigation.toCommunityTab(1);
            MoxTracking::actionTapViewLeaderboard(QStringLiteral("contestant-screen"));
        },
        m_content));
    m_column->addWidget(m_content);
}

MoxLeaderboardRegister::MoxLeaderboardRegister(MoxLeaderboardBloc &bloc,
                                               std::unique_ptr<MoxNavigator> navigator,
                                               QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_navigator(std::move(navigator))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MoxLeaderboardRegister"));
    m_column->setContentsMargins(16, 8, 16, 8);
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // Added after connecting, so that the resulting states reach render(); the call below draws
    // whatever the bloc holds already.
    m_bloc.add(MoxGetOnceLeaderboardEvent{});
    render();
}

// Defined here and not in the header, where MoxNavigator is only forward declared: unique_ptr
// needs the complete type to delete it.
MoxLeaderboardRegister::~MoxLeaderboardRegister() = default;

int MoxLeaderboardRegister::rowCount() const
{
    return m_rows;
}

// Picks one of four outcomes in order: hidden before the event, a spinner while loading, hidden
// without rows, or the preview card. The order matters, since a loading status wins over rows the
// state may still hold.
void MoxLeaderboardRegister::render()
{
    if (m_content)
        retireMoxWidget(m_content);
    m_content = nullptr;
    // Reset first and set again only once the card is complete, so every early return leaves 0.
    // mouseReleaseEvent() relies on this to ignore taps on the spinner.
    m_rows = 0;
    const MoxLeaderboardState &state = m_bloc.state();
    if (moxInjector().get<MoxConfig>().beforeEvent()) {
        setVisible(false);
        return;
    }
    if (state.status == DataLoadStatus::loading) {
        m_content = new QWidget(this);
        // The height is fixed so that the small spinner stands centred in a block of its own.
        m_content->setFixedHeight(100);
        auto *centre = new QVBoxLayout(m_content);
        centre->addWidget(new PlatformLoadingIndicator(20, std::nullopt, m_content), 0,
                          Qt::AlignCenter);
        m_column->addWidget(m_content);
        setVisible(true);
        return;
    }
    // mid() stops at the end of the list, so a board of three gives three rows and an empty one
    // gives none.
    const QList<MoxContestant> rows = state.board.mid(0, kPreviewRows);
    setVisible(!rows.isEmpty());
    if (rows.isEmpty())
        return;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(moxLabel(i18n(QStringLiteral("mox_leaderboard_title")), 20, 800,
                               QColor::fromRgba(palette::kTextStrong), m_content));
    auto *card = new MoxWhiteCard(m_content);
    card->setContentsMargins(0, 0, 0, 0);
    auto *list = new QVBoxLayout(card);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    list->addWidget(new MoxLeaderboardHeaderWithPrize(false, card));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The second and fourth rows (i = 1 and 3) are the alternate ones. The tap callback stays
        // empty because the tile takes no clicks.
        auto *tile = new MoxLeaderboardTileWithPrize(
            rows[i], {.isDark = false, .isAlternate = i % 2 == 1, .isMe = false}, {}, card);
        // The tile would otherwise receive the click itself; passed through, it can reach this
        // widget's mouseReleaseEvent(). The footer below needs the same.
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        list->addWidget(tile);
    }
    auto *footer = new MoxLeaderboardFooterMore(false, {}, card);
    footer->setAttribute(Qt::WA_TransparentForMouseEvents);
    list->addWidget(footer);
    column->addWidget(card);
    m_column->addWidget(m_content);
    m_rows = int(rows.size());
    setCursor(Qt::PointingHandCursor);
}

void MoxLeaderboardRegister::mouseReleaseEvent(QMouseEvent *event)
{
    // Other buttons and a preview without rows do nothing, so neither the navigation nor the
    // tracking runs for them.
    if (event->button() != Qt::LeftButton || m_rows == 0)
        return;
    m_navigator->toLeaderboard();
    MoxTracking::actionTapViewLeaderboard(QStringLiteral("overview-screen-leaderboard"));
}

} // namespace tovra::mox
