#pragma once

#include "core/registry/per_request.h"
#include "features/daily_challenge/domain/model/challenge.h"
#include "features/daily_challenge/domain/model/challenge_history.h"
#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"
#include "features/daily_challenge/domain/model/daily_challenge_stats.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

namespace tovra::daily_challenge {

/// The challenge's backend and public-window document. Every failure (transport, backend,
/// parse) fails the returned task; the callers decide.
class ChallengeRepository
{
public:
    virtual ~ChallengeRepository() = default;

    [[nodiscard]] virtual QCoro::Task<ChallengeStats> getStats(QString userId) = 0;
    /// True when the answer is right.
    [[nodiscard]] virtual QCoro::Task<bool> answers(QString challengeId, QString answer) = 0;
    /// The day's tiers in the order of the answer's keys.
    [[nodiscard]] virtual QCoro::Task<QList<DailyHistoryDetail>> getDetail(QDateTime day) = 0;
    [[nodiscard]] virtual QCoro::Task<DailyChallengePublic> getTime() = 0;
    [[nodiscard]] virtual QCoro::Task<Challenge> getQuestion() = 0;
    [[nodiscard]] virtual QCoro::Task<ChallengeHistoryRes> getWinner(WinnerType type) = 0;
};

PerRequest registryKind(const ChallengeRepository *);

} // namespace tovra::daily_challenge
