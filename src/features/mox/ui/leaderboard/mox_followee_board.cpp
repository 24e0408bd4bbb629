/*
 * Shows the people a user follows as a titled list that is thrown away and rebuilt from the bloc's
 * state on each change. The board owns the bloc and asks it for the first page at construction;
 * each state change leads back to render(), which swaps the whole content widget. Taps go out in
 * two ways: a row hands its id to the callback given by the owner, while the footer adds a
 * load-more event whose result returns as a new state.
 */
#include "features/mox/ui/leaderboard/mox_followee_board.h"

#include "core/i18n.h"
#include "features/mox/data/mox_service.h"
#include "features/mox/domain/mox_text.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/leaderboard/mox_followee_bloc.h"
#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/contest_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// A tap area painted in one of two flat shades. The followee rows and the footer share it, so the
// stripes run on unbroken into the footer.
class ShadedRow final : public TapArea
{
public:
    ShadedRow(bool lighter, std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent), m_lighter(lighter)
    {
        setFixedHeight(kMoxRowHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(m_lighter ? c::kRowLight : c::kRowDark));
    }

private:
    bool m_lighter;
};

} // namespace

MoxFolloweeBoard::MoxFolloweeBoard(std::unique_ptr<MoxService> service,
                                   std::function<void(QString)> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::make_unique<MoxFolloweeBloc>(std::move(service),
                                               [] {
                                                   // Looked up each time the bloc calls this, not once
                                                   // at construction. With no userId hook installed the
                                                   // bloc gets an empty string instead of a call
                                                   // through an empty function.
                                                   const auto &user = moxUiHooks().user;
                                                   return user.userId ? user.userId() : QString();
                                               }))
    , m_onOpen(std::move(onOpen))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MoxFolloweeBoard"));
    m_column->setContentsMargins(0, 0, 0, 0);
    // Connected before the event is added, so a state change set off by it cannot be missed; the
    // direct render() after it covers the case that nothing has been emitted yet.
    connect(m_bloc.get(), &CoreBlocBase::stateChanged, this, [this] { render(); });
    m_bloc->add(MoxGetFolloweeEvent{});
    render();
}

MoxFolloweeBoard::~MoxFolloweeBoard()
{
    // The bloc is closed while the board's members still exist; the unique_ptr frees it only after
    // this body.
    m_bloc->close();
}

int MoxFolloweeBoard::rowCount() const
{
    return int(m_bloc->state().data.size());
}

void MoxFolloweeBoard::render()
{
    const MoxFolloweeState &state = m_bloc->state();
    if (m_content)
        retireMoxWidget(m_content);
    // Both pointers are cleared before the early return below, so an empty list leaves footer()
    // null rather than pointing into retired content.
    m_content = nullptr;
    m_footer = nullptr;
    setVisible(!state.data.isEmpty());
    if (state.data.isEmpty())
        return;
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = moxLabel(i18n(QStringLiteral("mox_followee_title")), 15, 800,
                           QColor::fromRgba(c::kPnlYellow), m_content);
    title->setAlignment(Qt::AlignCenter);
    title->setContentsMargins(0, 8, 0, 8);
    column->addWidget(title);
    for (qsizetype i = 0; i < state.data.size(); ++i) {
        const MoxFollowee followee = state.data[i];
        // The id is captured by value, so the callback does not depend on the state's list, which
        // may have changed by the time of the tap.
        auto *row = new ShadedRow(
            i % 2 == 0,
            [this, id = followee.id] {
                if (!id.isEmpty() && m_onOpen)
                    m_onOpen(id);
            },
            m_content);
        row->setObjectName(QStringLiteral("moxFolloweeRow"));
        // Matches the check in the tap callback: a followee without an id is listed, but shows no
        // hand and opens nothing.
        if (!followee.id.isEmpty())
            row->setCursor(Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 12, 0);
        line->setSpacing(8);
        auto *avatar = new CircleNetworkImage(followee.avatarUrl, 16, row);
        avatar->setFixedSize(18, 18);
        line->addWidget(avatar);
        auto *name = moxLabel(genFirstName(followee.fullName), 13, 600, Qt::white, row);
        // The stretch of 1 gives the name all spare width and pushes the view label to the right
        // edge.
        line->addWidget(name, 1);
        line->addWidget(moxLabel(i18n(QStringLiteral("mox_followee_view")), 13, 700,
                                 QColor::fromRgba(c::kPnlYellow), row));
        column->addWidget(row);
    }
    if (state.hasMore) {
        // Frozen into this footer's callback, which stays correct because a change of status
        // renders a new footer. While a page is loading, further taps add no second request.
        const bool loading = state.status == community::DataLoadStatus::loading;
        // The footer takes the shade of the next row index: after three rows (light, dark, light)
        // 3 % 2 is 1, so it is dark.
        auto *footer = new ShadedRow(
            state.data.size() % 2 == 0,
            [this, loading] {
                if (!loading)
                    m_bloc->add(MoxLoadMoreFolloweeEvent{});
            },
            m_content);
        footer->setObjectName(QStringLiteral("moxFolloweeFooter"));
        auto *line = new QHBoxLayout(footer);
        if (loading)
            line->addWidget(new PlatformLoadingIndicator(16, QColor(Qt::white), footer), 0,
                            Qt::AlignCenter);
        else
            line->addWidget(
                moxLabel(i18n(QStringLiteral("mox_footer_more")), 13, 700, Qt::white, footer), 0,
                Qt::AlignCenter);
        column->addWidget(footer);
        m_footer = footer;
    }
    m_column->addWidget(m_content);
}

} // namespace tovra::mox
