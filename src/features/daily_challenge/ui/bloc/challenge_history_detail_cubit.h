#pragma once

#include "features/daily_challenge/domain/model/challenge_history.h"
#include "features/daily_challenge/ui/bloc/challenge_state_holder.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>

namespace tovra::daily_challenge {

class ChallengeHistoryCubit;
class ChallengeRepository;

/// Loading (no entry) or the daily entry whose tiers are shown.
struct ChallengeHistoryDetailState
{
    std::optional<DailyHistory> entry;

    [[nodiscard]] bool isLoading() const { return !entry; }
    bool operator==(const ChallengeHistoryDetailState &) const = default;
};

/// The tiers of the daily card last opened, loaded once per entry and kept in the history.
class ChallengeHistoryDetailCubit final : public ChallengeStateHolder<ChallengeHistoryDetailState>
{
    Q_OBJECT

public:
    ChallengeHistoryDetailCubit(std::shared_ptr<ChallengeRepository> repository,
                                ChallengeHistoryCubit &history, QObject *parent = nullptr);

    [[nodiscard]] QCoro::Task<> getChallengeDetail(DailyHistory entry);

private:
    std::shared_ptr<ChallengeRepository> m_repository;
    QPointer<ChallengeHistoryCubit> m_history;
};

} // namespace tovra::daily_challenge
