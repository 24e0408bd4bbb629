#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_stats.h"
#include "features/daily_challenge/ui/bloc/challenge_state_holder.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tovra::daily_challenge {

class ChallengeRepository;
class DailyChallengeNavigator;

/// Loading (no statistics yet) or the statistics last loaded; never back to loading.
struct ChallengeProfileState
{
    std::optional<ChallengeStats> stats;

    [[nodiscard]] bool isLoading() const { return !stats; }
    bool operator==(const ChallengeProfileState &) const = default;
};

/// The signed-in user's statistics: cache-first when the screen opens, from the backend when a
/// question ends or the screen is pulled down.
class ChallengeProfileCubit final : public ChallengeStateHolder<ChallengeProfileState>
{
    Q_OBJECT

public:
    /// `userId` gives the backend id of the signed-in user.
    ChallengeProfileCubit(std::shared_ptr<ChallengeRepository> repository,
                          std::shared_ptr<DailyChallengeNavigator> navigator,
                          std::function<QString()> userId, QObject *parent = nullptr);

    /// Today's stored statistics, else the backend's; a failure shows the exception dialog.
    [[nodiscard]] QCoro::Task<> onGetDailyChallengeProfile();
    /// The backend's statistics (stored as today's); a failure leaves the shown ones.
    [[nodiscard]] QCoro::Task<> onGetDailyChallengeProfileFromBE();
    /// The backend load, then `done` (the pull-down refresh ends on it).
    void reloadThen(std::function<void()> done);

private:
    std::shared_ptr<ChallengeRepository> m_repository;
    std::shared_ptr<DailyChallengeNavigator> m_navigator;
    std::function<QString()> m_userId;
};

} // namespace tovra::daily_challenge
