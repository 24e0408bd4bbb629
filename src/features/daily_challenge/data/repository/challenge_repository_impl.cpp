/*
 * Passes the challenge's operations on to two services: the public window comes from the document
 * database, everything else from the REST service. The methods are no coroutines themselves but
 * return the service's task directly, so the repository, which owns the services, must live until
 * that task is done.
 */
#include "features/daily_challenge/data/repository/challenge_repository_impl.h"

#include "features/daily_challenge/data/data_source/challenge_api_service.h"
#include "features/daily_challenge/data/data_source/challenge_firestore_service.h"

namespace tovra::daily_challenge {

// Both pointers must be set, as no method checks them before use.
ChallengeRepositoryImpl::ChallengeRepositoryImpl(
    std::unique_ptr<ChallengeFirestoreService> firestore, std::unique_ptr<ChallengeApiService> api)
    : m_firestore(std::move(firestore)), m_api(std::move(api))
{}

// Defined here because deleting the services needs their complete types, which the header only
// declares.
ChallengeRepositoryImpl::~ChallengeRepositoryImpl() = default;

QCoro::Task<ChallengeStats> ChallengeRepositoryImpl::getStats(QString userId)
{
    return m_api->getStats(std::move(userId));
}

QCoro::Task<bool> ChallengeRepositoryImpl::answers(QString challengeId, QString answer)
{
    return m_api->answers(std::move(challengeId), std::move(answer));
}

QCoro::Task<QList<DailyHistoryDetail>> ChallengeRepositoryImpl::getDetail(QDateTime day)
{
    return m_api->getDetail(std::move(day));
}

QCoro::Task<DailyChallengePublic> ChallengeRepositoryImpl::getTime()
{
    // The one operation that does not go to the REST service.
    return m_firestore->getTime();
}

QCoro::Task<Challenge> ChallengeRepositoryImpl::getQuestion()
{
    return m_api->getQuestion();
}

QCoro::Task<ChallengeHistoryRes> ChallengeRepositoryImpl::getWinner(WinnerType type)
{
    return m_api->getWinner(type);
}

} // namespace tovra::daily_challenge
