#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"
#include "features/daily_challenge/ui/bloc/challenge_state_holder.h"

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tovra::daily_challenge {

class ChallengeRepository;
class DailyChallengeNavigator;

/// The public window as last read; empty until read and after a failed read.
struct DailyChallengePublicState
{
    std::optional<DailyChallengePublic> window;

    bool operator==(const DailyChallengePublicState &) const = default;
};

/// The application-wide holder of the public window; it reads the window at start-up and again
/// at an entry while none is known (a read before sign-in fails).
class DailyChallengePublicCubit final : public ChallengeStateHolder<DailyChallengePublicState>
{
    Q_OBJECT

public:
    DailyChallengePublicCubit(std::shared_ptr<ChallengeRepository> repository,
                              std::shared_ptr<DailyChallengeNavigator> navigator,
                              QObject *parent = nullptr);

    /// Reads the window; any failure leaves the state empty, silently.
    [[nodiscard]] QCoro::Task<> init();
    /// The challenge screen inside the window (both bounds included, by the device clock),
    /// the notice outside it or when no window can be read.
    void start();
    /// Whether `now` lies in the window of `state`.
    [[nodiscard]] static bool isOpen(const DailyChallengePublicState &state, const QDateTime &now);

private:
    [[nodiscard]] QCoro::Task<> readThenStart();
    void choose();

    std::shared_ptr<ChallengeRepository> m_repository;
    std::shared_ptr<DailyChallengeNavigator> m_navigator;
};

} // namespace tovra::daily_challenge
