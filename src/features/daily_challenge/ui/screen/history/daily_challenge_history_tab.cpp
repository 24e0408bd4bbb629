/*
 * Shows one kind of prize, daily or weekly, as skeletons, an empty text or a list of cards. Each
 * state change of the history holder runs render(), which compares the loading flag and the row
 * ids with those of the last build. A difference replaces the whole content through rebuild();
 * otherwise the existing widgets stay and only take new data, so a card that is open is not thrown
 * away when its tiers arrive.
 */
#include "features/daily_challenge/ui/screen/history/daily_challenge_history_tab.h"

#include "core/i18n.h"
#include "features/daily_challenge/ui/bloc/challenge_history_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/screen/parts/user_prize_card.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

namespace {

// The object name serves twice: it limits the border to this frame, keeping it off the box inside,
// and skeletonCount() finds the frames by it. The height comes to 80px, a box of 56 plus margins
// of 12 above and below.
QWidget *historyCardSkeleton(QWidget *parent)
{
    auto *frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("HistoryCardSkeleton"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(QStringLiteral("#HistoryCardSkeleton { border: 1px solid %1; "
                                        "border-radius: 12px; }")
                             .arg(palette::css(palette::kChallengeDaily)));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(new BoxSkeleton({.height = 56, .cornerRadius = 8}, frame));
    return frame;
}

} // namespace

DailyChallengeHistoryTab::DailyChallengeHistoryTab(bool weekly, ChallengeHistoryCubit &history,
                                                   ChallengeHistoryDetailCubit &detail,
                                                   ChallengeViewer viewer, QWidget *parent)
    : QWidget(parent)
    , m_weekly(weekly)
    , m_history(history)
    , m_detail(detail)
    , m_viewer(std::move(viewer))
{
    setObjectName(weekly ? QStringLiteral("DailyChallengeWeekTab")
                         : QStringLiteral("DailyChallengeDate"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_history, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // The signal reports only later changes, so the state the holder already has is drawn here.
    render();
}

// The ids keep the order of the rows, so a reordered list also counts as a change in render().
QStringList DailyChallengeHistoryTab::rowIds() const
{
    QStringList ids;
    if (m_weekly)
        for (const WeekHistory &row : m_history.state().weekly)
            ids.append(row.historyId);
    else
        for (const DailyHistory &row : m_history.state().daily)
            ids.append(row.historyId);
    return ids;
}

void DailyChallengeHistoryTab::render()
{
    const ChallengeHistoryState &state = m_history.state();
    const QStringList ids = rowIds();
    // m_built forces the first build. Without it, a first state that is not loading and has no
    // rows would equal the initial m_builtLoading and m_builtIds, and the empty text would never
    // be created.
    if (!m_built || state.isLoading != m_builtLoading || ids != m_builtIds) {
        rebuild();
    } else if (!m_weekly) {
        // The same rows: the cards keep their state and take the rows' tiers.
        const QList<DailyChallengeBoardCard *> shown = cards();
        // findChildren() returns the cards in the order they were added, so card i belongs to row
        // i. For example, ids "a", "b" arriving again with tiers for "b" keep both cards and hand
        // the new row to the second.
        for (int i = 0; i < shown.size() && i < state.daily.size(); ++i)
            shown[i]->setDaily(state.daily[i]);
    }
    // Runs after a rebuild too, as rebuild() creates the prize card with an empty prize. While
    // loading or with no rows there is no prize card to fill.
    if (m_prize)
        m_prize->setPrize(m_weekly ? state.weeklyUser : state.dailyUser);
}

void DailyChallengeHistoryTab::rebuild()
{
    const ChallengeHistoryState &state = m_history.state();
    m_built = true;
    m_builtLoading = state.isLoading;
    m_builtIds = rowIds();
    // The prize card is a descendant of the old content and goes with it, so the pointer is
    // cleared before a branch that may not create another.
    m_prize = nullptr;
    if (m_content) {
        // deleteLater() waits for the event loop, so the old content is hidden now to keep it from
        // sharing the layout with the new one.
        m_content->hide();
        m_content->deleteLater();
    }
    // Loading comes before the row check, so skeletons show even when the state still holds rows.
    if (state.isLoading) {
        m_content = new QWidget(this);
        auto *column = new QVBoxLayout(m_content);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        for (int i = 0; i < 6; ++i)
            column->addWidget(historyCardSkeleton(m_content));
        column->addStretch(1);
        layout()->addWidget(m_content);
        return;
    }
    if (m_builtIds.isEmpty()) {
        m_content = new QWidget(this);
        auto *column = new QVBoxLayout(m_content);
        column->addStretch(1);
        column->addWidget(
            challengePicture(QStringLiteral("history_icon.svg"), QSize(80, 80), m_content), 0,
            Qt::AlignHCenter);
        QLabel *empty = challengeLabel(i18n(QStringLiteral("challenge_history_empty")),
                                       kChallengeBody, Qt::AlignCenter, false, m_content);
        empty->setObjectName(QStringLiteral("challengeHistoryEmpty"));
        column->addWidget(empty);
        // With a stretch of 1 above and 2 below, 300 spare pixels split into 100 over the picture
        // and 200 under the text.
        column->addStretch(2);
        layout()->addWidget(m_content);
        return;
    }
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 12}, this);
    m_content = scroll;
    m_prize = new UserPrizeCard(true, {}, scroll->content());
    scroll->column()->addWidget(m_prize);
    if (m_weekly)
        for (const WeekHistory &row : state.weekly)
            scroll->column()->addWidget(new DailyChallengeBoardCard(std::nullopt, row, m_detail,
                                                                    m_viewer, scroll->content()));
    else
        for (const DailyHistory &row : state.daily)
            scroll->column()->addWidget(new DailyChallengeBoardCard(row, std::nullopt, m_detail,
                                                                    m_viewer, scroll->content()));
    scroll->column()->addStretch(1);
    layout()->addWidget(scroll);
}

QList<DailyChallengeBoardCard *> DailyChallengeHistoryTab::cards() const
{
    return m_content ? m_content->findChildren<DailyChallengeBoardCard *>()
                     : QList<DailyChallengeBoardCard *>();
}

// Relies on the object name that rebuild() gives the label, so the two have to change together.
bool DailyChallengeHistoryTab::showsEmptyText() const
{
    return m_content && m_content->findChild<QLabel *>(QStringLiteral("challengeHistoryEmpty"));
}

int DailyChallengeHistoryTab::skeletonCount() const
{
    return m_content ? int(m_content->findChildren<QWidget *>(QStringLiteral("HistoryCardSkeleton"))
                               .size())
                     : 0;
}

} // namespace tovra::daily_challenge
