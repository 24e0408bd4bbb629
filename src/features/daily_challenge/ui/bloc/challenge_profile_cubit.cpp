/*
 * Supplies the user's challenge statistics along two paths that end in the same state. The opening
 * path takes the stored copy and asks the repository when there is none; the refresh path goes
 * straight to the repository. They differ on failure: the first shows a dialog, the second tracks
 * the error quietly. Neither replaces statistics on screen with an empty state.
 */
#include "features/daily_challenge/ui/bloc/challenge_profile_cubit.h"

#include "core/launch.h"
#include "features/daily_challenge/domain/repository/challenge_repository.h"
#include "features/daily_challenge/navigation/daily_challenge_navigator.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

#include <nlohmann/json.hpp>

namespace tovra::daily_challenge {

namespace {

// Unreadable stored statistics count as none.
QCoro::Task<std::optional<ChallengeStats>> storedStatsOfToday()
{
    std::optional<ChallengeStats> stats;
    // The block covers both the read and the parse, so a stored value of the wrong shape leads to
    // a backend request rather than an error.
    try {
        auto reading = CacheService::shared().getKeyCacheUserStat();
        const std::optional<nlohmann::ordered_json> stored = co_await std::move(reading);
        if (stored)
            stats = ChallengeStats::fromJson(*stored);
    } catch (const std::exception &) {
        stats.reset();
    }
    co_return stats;
}

// The callback lives in this coroutine's frame, not in the cubit. It runs after a failed load too,
// because that load handles its own exceptions, and it runs at once when the cubit is already
// gone.
QCoro::Task<> reloadAndTell(QPointer<ChallengeProfileCubit> profile, std::function<void()> done)
{
    if (profile) {
        auto reloading = profile->onGetDailyChallengeProfileFromBE();
        co_await std::move(reloading);
    }
    if (done)
        done();
}

} // namespace

ChallengeProfileCubit::ChallengeProfileCubit(std::shared_ptr<ChallengeRepository> repository,
                                             std::shared_ptr<DailyChallengeNavigator> navigator,
                                             std::function<QString()> userId, QObject *parent)
    : ChallengeStateHolder(ChallengeProfileState{}, parent)
    , m_repository(std::move(repository))
    , m_navigator(std::move(navigator))
    , m_userId(std::move(userId))
{}

QCoro::Task<> ChallengeProfileCubit::onGetDailyChallengeProfile()
{
    // Members are read before the first suspension; the cubit may be destroyed during any wait,
    // and from then on just these locals are valid.
    const QPointer<ChallengeProfileCubit> self(this);
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    const std::shared_ptr<DailyChallengeNavigator> navigator = m_navigator;
    const QString userId = m_userId ? m_userId() : QString();
    auto reading = storedStatsOfToday();
    std::optional<ChallengeStats> stored = co_await std::move(reading);
    if (!self)
        co_return;
    if (stored) {
        emitState({std::move(stored)});
        co_return;
    }
    std::optional<ChallengeStats> stats;
    std::exception_ptr failure;
    try {
        auto loading = repository->getStats(userId);
        stats = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // The local navigator shows the dialog even if the cubit went away meanwhile. The state stays
    // as it was, so a profile that never loaded remains in loading.
    if (failure) {
        navigator->navigation().showExceptionDialog(failure);
        co_return;
    }
    if (self)
        emitState({std::move(stats)});
}

QCoro::Task<> ChallengeProfileCubit::onGetDailyChallengeProfileFromBE()
{
    const QPointer<ChallengeProfileCubit> self(this);
    const std::shared_ptr<ChallengeRepository> repository = m_repository;
    const QString userId = m_userId ? m_userId() : QString();
    std::optional<ChallengeStats> stats;
    try {
        auto loading = repository->getStats(userId);
        stats = co_await std::move(loading);
    } catch (...) {
        if (self)
            trackError(std::current_exception());
    }
    // After a failure the optional is empty, and emitting it would turn shown statistics back into
    // loading.
    if (self && stats)
        emitState({std::move(stats)});
}

void ChallengeProfileCubit::reloadThen(std::function<void()> done)
{
    launch(this, reloadAndTell(QPointer<ChallengeProfileCubit>(this), std::move(done)));
}

} // namespace tovra::daily_challenge
