/*
 * Loads the daily and weekly winners and holds them as state together with the selected tab. init
 * runs the two loads in turn and emits after each, so daily rows can show while the weekly ones
 * are still on their way. Both go through history, which tries the cached answer for the
 * publication time before asking the repository. Changes are made on a fresh copy of the state
 * after each wait, so a tab change made meanwhile survives.
 */
#include "features/daily_challenge/ui/bloc/challenge_history_cubit.h"

#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/ui/bloc/daily_challenge_public_cubit.h"
#include "platform/cache/cache_service.h"

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge {

ChallengeHistoryCubit::ChallengeHistoryCubit(std::shared_ptr<ChallengeRepository> repository,
                                             const DailyChallengePublicCubit &publicWindow,
                                             QObject *parent)
    : ChallengeStateHolder(ChallengeHistoryState{}, parent)
    , m_repository(std::move(repository))
    , m_public(&publicWindow)
{}

QDateTime ChallengeHistoryCubit::referenceTime(WinnerType type) const
{
    const bool daily = type == WinnerType::daily;
    if (m_public && m_public->state().window)
        return daily ? m_public->state().window->startTime()
                     : m_public->state().window->startWeek();
    // Used while the window is unknown or its cubit is gone, which the QPointer reports as null:
    // 10:00 for daily winners, 10:30 for weekly ones.
    return DailyChallengePublic::todayAt(daily ? QTime(10, 0) : QTime(10, 30));
}

QCoro::Task<ChallengeHistoryRes> ChallengeHistoryCubit::history(WinnerType type)
{
    // The local shared_ptr keeps the repository alive across the waits even if the cubit is
    // destroyed. The reference time is also taken up front, so no member is touched after the
    // first co_await.
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    const bool weekly = type == WinnerType::weekly;
    const QDateTime reference = referenceTime(type);
    std::optional<ChallengeHistoryRes> answer;
    try {
        auto reading = weekly ? CacheService::shared().getKeyCacheHistoryWeek(reference)
                              : CacheService::shared().getKeyCacheHistoryDaily(reference);
        const std::optional<nlohmann::ordered_json> stored = co_await std::move(reading);
        // A stored null, {} or [] counts as empty and sends the request to the backend.
        if (stored && !stored->empty()) {
            answer = ChallengeHistoryRes::fromJson(*stored, weekly);
        } else {
            auto asking = repository->getWinner(type);
            answer = co_await std::move(asking);
        }
    } catch (const std::exception &) {
        answer.reset(); // asked once more below; that failure goes to the caller
    }
    if (answer)
        co_return *answer;
    // Reached after an unreadable cache entry or a failed first request, so a failing backend is
    // asked twice. It stands outside the handler because co_await is not allowed in a catch block.
    auto again = repository->getWinner(type);
    co_return co_await std::move(again);
}

QCoro::Task<ChallengeHistoryRes> ChallengeHistoryCubit::getDailyHistory()
{
    return history(WinnerType::daily);
}

QCoro::Task<ChallengeHistoryRes> ChallengeHistoryCubit::getWeeklyHistory()
{
    return history(WinnerType::weekly);
}

QCoro::Task<> ChallengeHistoryCubit::init()
{
    // The cubit may be destroyed during a wait; this pointer then turns null and has to be tested
    // before state() is used again.
    const QPointer<ChallengeHistoryCubit> self(this);
    ChallengeHistoryState loading = state();
    loading.isLoading = true;
    emitState(std::move(loading));
    bool failed = false;
    try {
        auto daily = getDailyHistory();
        const ChallengeHistoryRes answer = co_await std::move(daily);
        if (!self)
            co_return;
        ChallengeHistoryState next = state();
        next.daily = answer.dailyRows();
        next.isLoading = false;
        // An answer without a prize leaves the earlier one in place.
        if (answer.latestUserPrize)
            next.dailyUser = answer.latestUserPrize;
        emitState(std::move(next));
        auto weekly = getWeeklyHistory();
        const ChallengeHistoryRes weeks = co_await std::move(weekly);
        if (!self)
            co_return;
        next = state();
        next.weekly = weeks.weeklyRows();
        next.isLoading = false;
        if (weeks.latestUserPrize)
            next.weeklyUser = weeks.latestUserPrize;
        emitState(std::move(next));
    } catch (const std::exception &) {
        failed = true;
    }
    // A weekly failure keeps the daily rows already emitted. The error goes no further than this
    // reset of the loading flag.
    if (failed && self) {
        ChallengeHistoryState next = state();
        next.isLoading = false;
        emitState(std::move(next));
    }
}

void ChallengeHistoryCubit::changeTab(int index)
{
    // Index 0 is the daily tab; every other index selects the weekly one.
    const WinnerType type = index == 0 ? WinnerType::daily : WinnerType::weekly;
    if (type == state().currentType)
        return;
    ChallengeHistoryState next = state();
    next.currentType = type;
    emitState(std::move(next));
}

void ChallengeHistoryCubit::updateDailyChallenge(const DailyHistory &entry)
{
    ChallengeHistoryState next = state();
    // Ids are new with each parse, so an entry taken from an earlier load matches no row and
    // nothing is emitted.
    for (DailyHistory &row : next.daily) {
        if (row.historyId == entry.historyId) {
            row = entry;
            emitState(std::move(next));
            // The state has been moved from, so the loop over its rows must not go on.
            return;
        }
    }
}

} // namespace tovra::daily_challenge
