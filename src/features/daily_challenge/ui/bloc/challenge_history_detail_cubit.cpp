/*
 * Fetches the tiers of one daily entry and publishes the entry completed with them. A call first
 * tries what is shown or held by the history, then empties the state and asks the repository. The
 * completed entry goes back into the history, where a later switch between cards finds it.
 */
#include "features/daily_challenge/ui/bloc/challenge_history_detail_cubit.h"

#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/ui/bloc/challenge_history_cubit.h"

namespace tovra::daily_challenge {

namespace {

// The result points into the history's list, so use it before that list can change. A null history
// counts as having no row.
const DailyHistory *rowWithId(const ChallengeHistoryCubit *history, const QString &id)
{
    if (!history)
        return nullptr;
    for (const DailyHistory &row : history->state().daily)
        if (row.historyId == id)
            return &row;
    return nullptr;
}

} // namespace

ChallengeHistoryDetailCubit::ChallengeHistoryDetailCubit(
    std::shared_ptr<ChallengeRepository> repository, ChallengeHistoryCubit &history,
    QObject *parent)
    : ChallengeStateHolder(ChallengeHistoryDetailState{}, parent)
    , m_repository(std::move(repository))
    , m_history(&history)
{}

QCoro::Task<> ChallengeHistoryDetailCubit::getChallengeDetail(DailyHistory entry)
{
    if (state().entry) {
        if (state().entry->historyId == entry.historyId)
            co_return; // these tiers are shown already
        const DailyHistory *stored = rowWithId(m_history, entry.historyId);
        if (stored && stored->details) {
            emitState({*stored});
            co_return;
        }
    }
    emitState({});
    const QPointer<ChallengeHistoryDetailCubit> self(this);
    // The coroutine's own share keeps the repository alive if the cubit is destroyed during the
    // request.
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    std::optional<QList<DailyHistoryDetail>> tiers;
    try {
        auto loading = repository->getDetail(entry.date);
        tiers = co_await std::move(loading);
    } catch (const std::exception &) {
        tiers.reset(); // an open card then shows an empty body
    }
    if (!self)
        co_return;
    // Emitting the entry as it came ends the loading state. The row lookup also fails when the
    // history is gone, which guards the call on it below.
    if (!tiers || tiers->isEmpty() || !rowWithId(m_history, entry.historyId)) {
        emitState({entry});
        co_return;
    }
    // The first tier is the day's winner, whom the card's header shows already.
    tiers->removeFirst();
    const DailyHistory completed = entry.copyWith(*tiers);
    m_history->updateDailyChallenge(completed);
    emitState({completed});
}

} // namespace tovra::daily_challenge
