/*
 * Declares the repository that joins the challenge's two data sources behind one interface. It
 * names the services only by forward declarations, which keeps their headers away from its users.
 */
#pragma once

#include "features/daily_challenge/domain/repository/challenge_repository.h"

#include <memory>

namespace tovra::daily_challenge {

// Enough for the `unique_ptr` members as long as the constructor and the destructor are defined
// where both types are complete.
class ChallengeApiService;
class ChallengeFirestoreService;

/// Forwards each operation to its service, results and failures unchanged; owns both services.
class ChallengeRepositoryImpl final : public ChallengeRepository
{
public:
    ChallengeRepositoryImpl(std::unique_ptr<ChallengeFirestoreService> firestore,
                            std::unique_ptr<ChallengeApiService> api);
    // Must stay out of line: a destructor defaulted here would have to delete incomplete types.
    ~ChallengeRepositoryImpl() override;

    [[nodiscard]] QCoro::Task<ChallengeStats> getStats(QString userId) override;
    [[nodiscard]] QCoro::Task<bool> answers(QString challengeId, QString answer) override;
    [[nodiscard]] QCoro::Task<QList<DailyHistoryDetail>> getDetail(QDateTime day) override;
    [[nodiscard]] QCoro::Task<DailyChallengePublic> getTime() override;
    [[nodiscard]] QCoro::Task<Challenge> getQuestion() override;
    [[nodiscard]] QCoro::Task<ChallengeHistoryRes> getWinner(WinnerType type) override;

private:
    // The pointers are const, so the services cannot be exchanged after construction and the
    // repository can be neither copied nor moved.
    const std::unique_ptr<ChallengeFirestoreService> m_firestore;
    const std::unique_ptr<ChallengeApiService> m_api;
};

} // namespace tovra::daily_challenge
