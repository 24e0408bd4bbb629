/*
 * Keeps the contest board and re-ranks it as prices change. A fetch replaces the state and also
 * saves the rows in `m_fetchedBoard`, which later supplies the title and prize of each place.
 * While listening, every price map is turned into an event, and `onLiveStocks()` recalculates
 * profits, sorts and renumbers the rows, then emits the board together with the user's own row.
 * Both paths change the state only through emitted copies.
 */
#include "features/mox/ui/state/mox_leaderboard_bloc.h"

#include "core/clock.h"
#include "features/mox/data/mox_service.h"

#include <QPointer>

#include <algorithm>

namespace tovra::mox {

namespace {

/// Highest profit first; rows without one last. A strict weak ordering, unlike treating a
/// missing value as equal to every other.
bool higherPnl(const MoxContestant &a, const MoxContestant &b)
{
    // Two rows without a profit compare as equal, so profits of 5, none and 3 sort as 5, 3, none.
    if (!b.pnl)
        return a.pnl.has_value();
    return a.pnl && *a.pnl > *b.pnl;
}

} // namespace

MoxLeaderboardState MoxLeaderboardState::copyWith(std::optional<QList<MoxContestant>> newBoard,
                                                  std::optional<std::optional<MoxContestant>> newMe,
                                                  std::optional<DataLoadStatus> newStatus) const
{
    MoxLeaderboardState copy = *this;
    if (newBoard)
        copy.board = std::move(*newBoard);
    // The outer optional says whether to change the row, the inner one what to: an empty inner
    // value clears `me`, while an omitted argument keeps it.
    if (newMe)
        copy.me = std::move(*newMe);
    if (newStatus)
        copy.status = *newStatus;
    return copy;
}

MoxLeaderboardBloc::MoxLeaderboardBloc(Deps deps, QObject *parent)
    : CoreBloc(MoxLeaderboardState{}, parent), m_deps(std::move(deps))
{
    onSync<MoxGetOnceLeaderboardEvent>(
        [this](const MoxGetOnceLeaderboardEvent &, const Emitter &emit) {
            // Once rows are present this event does nothing; after a failed or empty first fetch
            // it tries again.
            if (emit.state().board.isEmpty())
                add(MoxGetLeaderboardEvent{.showLoading = true});
        });
    on<MoxGetLeaderboardEvent>(
        [this](MoxGetLeaderboardEvent event, Emitter emit) {
            return onGetLeaderboard(event, std::move(emit));
        },
        EventMode::Restartable);
    onSync<MoxUpdateWithLiveStocksEvent>(
        [this](const MoxUpdateWithLiveStocksEvent &event, const Emitter &emit) {
            onLiveStocks(event, emit);
        });
}

MoxLeaderboardBloc::~MoxLeaderboardBloc() = default;

QCoro::Task<> MoxLeaderboardBloc::onGetLeaderboard(MoxGetLeaderboardEvent event, Emitter emit)
{
    const QPointer<MoxLeaderboardBloc> self(this);
    MoxService &service = *m_deps.service;
    if (event.showLoading)
        emit(emit.state().copyWith(std::nullopt, std::nullopt, DataLoadStatus::loading));
    std::exception_ptr failure;
    try {
        MoxLeaderboardResponse response = co_await service.getLeaderboard();
        // The holder may be gone, or a newer fetch may have replaced this one, so the answer is
        // dropped before any member is touched.
        if (!self || emit.isDone())
            co_return;
        // Copied before `response.board` is moved into the state below.
        m_fetchedBoard = response.board;
        // `onLiveStocks()` finds the user's row on the board by `uid`, so an empty one is filled
        // in here.
        if (response.currentRank && response.currentRank->uid.isEmpty())
            response.currentRank->uid = m_deps.userId ? m_deps.userId() : QString();
        emit(MoxLeaderboardState{.board = std::move(response.board),
                                 .me = std::move(response.currentRank),
                                 .lastUpdateTime = response.lastUpdateTime,
                                 .status = DataLoadStatus::success});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || emit.isDone())
        co_return;
    trackError(failure);
    // The rows already shown stay in the state; only the status changes.
    emit(emit.state().copyWith(std::nullopt, std::nullopt, DataLoadStatus::failure));
}

void MoxLeaderboardBloc::onLiveStocks(const MoxUpdateWithLiveStocksEvent &event,
                                      const Emitter &emit)
{
    // Throttle: the first update passes and opens the window; updates inside it are dropped.
    const qint64 now = clock().nowMs();
    // An update at 10000 ms sets the limit to 13000: one at 12999 is dropped, one at 13000 passes.
    // An update without prices returns before opening a window.
    if (now < m_throttleUntilMs || !event.prices)
        return;
    m_throttleUntilMs = now + kLiveThrottle.count();

    const market::LivePriceMap &prices = *event.prices;
    const MoxLeaderboardState &current = emit.state();
    QList<MoxContestant> sorted;
    sorted.reserve(current.board.size());
    for (const auto &row : current.board)
        sorted.append(row.withNewPnl(prices));
    // Equal rows keep the board's order.
    std::stable_sort(sorted.begin(), sorted.end(), &higherPnl);

    QList<MoxContestant> board;
    board.reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        MoxContestant row = sorted.at(i);
        row.rank = i + 1;
        // Title and prize stay with the place, not the player: a row rising from second to first
        // takes those of the first fetched row. Places beyond the fetched rows get "--".
        const bool fetched = i < m_fetchedBoard.size();
        row.title = fetched ? m_fetchedBoard.at(i).title : QStringLiteral("--");
        row.prize = fetched ? m_fetchedBoard.at(i).prize : QStringLiteral("--");
        board.append(std::move(row));
    }

    if (!current.me)
        return;
    const auto own = std::find_if(board.begin(), board.end(), [&](const MoxContestant &row) {
        return row.uid == current.me->uid;
    });
    if (own != board.end()) {
        // Copied out first, because `own` points into `board`, which the next line moves from.
        const MoxContestant me = *own;
        emit(current.copyWith(std::move(board), me));
        return;
    }
    const MoxContestant me = current.me->withNewPnl(prices);
    if (board.isEmpty() || !me.pnl || !board.last().pnl)
        return;
    // A user outside the board is shown only with a profit strictly below the last row's;
    // otherwise this update emits nothing and the previous state stays.
    if (*me.pnl < *board.last().pnl)
        emit(current.copyWith(std::move(board), me));
}

void MoxLeaderboardBloc::listenLiveStocks()
{
    // A second call while listening is ignored, so there is one subscription at a time.
    if (m_live.isActive() || !m_deps.livePrices)
        return;
    // Going live re-ranks with the current prices at once.
    m_throttleUntilMs = 0;
    m_live = m_deps.livePrices().listen(
        [this](const market::LivePrices &prices) { add(MoxUpdateWithLiveStocksEvent{prices}); });
}

void MoxLeaderboardBloc::ignoreLiveStocks()
{
    m_live.cancel();
}

void MoxLeaderboardBloc::dispose()
{
    ignoreLiveStocks();
    // The emitted board is empty, so the next `MoxGetOnceLeaderboardEvent` fetches again.
    emitState(MoxLeaderboardState{});
}

} // namespace tovra::mox
