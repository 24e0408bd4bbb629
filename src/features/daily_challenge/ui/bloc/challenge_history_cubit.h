#pragma once

#include "features/daily_challenge/domain/model/challenge_history.h"
#include "features/daily_challenge/ui/bloc/challenge_state_holder.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>

namespace tovra::daily_challenge {

class ChallengeRepository;
class DailyChallengePublicCubit;

/// The two winners lists of the prize history with the user's latest prize of each kind.
struct ChallengeHistoryState
{
    QList<DailyHistory> daily;
    QList<WeekHistory> weekly;
    WinnerType currentType = WinnerType::daily;
    std::optional<UserPrize> dailyUser;
    std::optional<UserPrize> weeklyUser;
    bool isLoading = false;

    /// The prizes take no part.
    bool operator==(const ChallengeHistoryState &other) const
    {
        return daily == other.daily && weekly == other.weekly && currentType == other.currentType &&
               isLoading == other.isLoading;
    }
};

/// The prize history: each list from the stored answer while it is current for the latest
/// publication time, else from the backend.
class ChallengeHistoryCubit final : public ChallengeStateHolder<ChallengeHistoryState>
{
    Q_OBJECT

public:
    ChallengeHistoryCubit(std::shared_ptr<ChallengeRepository> repository,
                          const DailyChallengePublicCubit &publicWindow, QObject *parent = nullptr);

    /// The daily list, then the weekly one; a failure of the daily one ends the load.
    [[nodiscard]] QCoro::Task<> init();
    [[nodiscard]] QCoro::Task<ChallengeHistoryRes> getDailyHistory();
    [[nodiscard]] QCoro::Task<ChallengeHistoryRes> getWeeklyHistory();
    void changeTab(int index);
    /// Replaces the row of the same id; nothing when the list holds none.
    void updateDailyChallenge(const DailyHistory &entry);
    /// The publication time the stored answers of `type` are judged against.
    [[nodiscard]] QDateTime referenceTime(WinnerType type) const;

private:
    [[nodiscard]] QCoro::Task<ChallengeHistoryRes> history(WinnerType type);

    std::shared_ptr<ChallengeRepository> m_repository;
    QPointer<const DailyChallengePublicCubit> m_public;
};

} // namespace tovra::daily_challenge
