#pragma once

#include "core/registry/per_request.h"
#include "features/daily_challenge/domain/repository/challenge_repository.h"

namespace tovra {
class ApiManagerV2;
}

namespace tovra::daily_challenge {

/// The challenge's REST endpoints under "promotions/daily-challenges/".
class ChallengeApiService
{
public:
    virtual ~ChallengeApiService() = default;

    /// Also stores the answer as today's statistics of the signed-in user.
    [[nodiscard]] virtual QCoro::Task<ChallengeStats> getStats(QString userId) = 0;
    /// Any answer but a boolean fails the call.
    [[nodiscard]] virtual QCoro::Task<bool> answers(QString challengeId, QString answer) = 0;
    /// An empty answer fails the call.
    [[nodiscard]] virtual QCoro::Task<Challenge> getQuestion() = 0;
    /// Also stores the answer as the signed-in user's winners of that kind.
    [[nodiscard]] virtual QCoro::Task<ChallengeHistoryRes> getWinner(WinnerType type) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<DailyHistoryDetail>> getDetail(QDateTime day) = 0;
};

PerRequest registryKind(const ChallengeApiService *);

class ChallengeApiServiceImpl final : public ChallengeApiService
{
public:
    /// The shared backend client under `Config::baseUrl()`.
    ChallengeApiServiceImpl();
    /// `baseUrl` ends with "/".
    ChallengeApiServiceImpl(ApiManagerV2 &api, QString baseUrl);

    [[nodiscard]] QCoro::Task<ChallengeStats> getStats(QString userId) override;
    [[nodiscard]] QCoro::Task<bool> answers(QString challengeId, QString answer) override;
    [[nodiscard]] QCoro::Task<Challenge> getQuestion() override;
    [[nodiscard]] QCoro::Task<ChallengeHistoryRes> getWinner(WinnerType type) override;
    [[nodiscard]] QCoro::Task<QList<DailyHistoryDetail>> getDetail(QDateTime day) override;

private:
    ApiManagerV2 &m_api;
    QString m_path;
};

} // namespace tovra::daily_challenge
