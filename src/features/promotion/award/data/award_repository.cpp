/*
 * Passes every repository call straight to the `AwardApiService` given at construction and returns
 * its task or stream untouched. No method here is a coroutine and nothing is caught, so a failure
 * inside a task surfaces where the caller awaits it.
 */
#include "features/promotion/award/data/award_repository.h"

#include "features/promotion/award/data/award_api_service.h"

namespace tovra::promotion {

AwardRepositoryImpl::AwardRepositoryImpl(AwardApiService &service) : m_service(service) {}

QCoro::Task<AwardsResponse> AwardRepositoryImpl::getUnreceivedAwards(int page)
{
    return m_service.getUnreceivedAwards(page);
}

QCoro::Task<AwardsResponse> AwardRepositoryImpl::getReceivedAwards(int page)
{
    return m_service.getReceivedAwards(page);
}

QCoro::Task<Award> AwardRepositoryImpl::receiveAwardById(QString awardId)
{
    return m_service.receiveAwardById(std::move(awardId));
}

rx::Stream<AwardsResponse> AwardRepositoryImpl::unreceivedAwardsStream()
{
    return m_service.unreceivedAwardsStream();
}

rx::Stream<AwardsResponse> AwardRepositoryImpl::receivedAwardsStream()
{
    return m_service.receivedAwardsStream();
}

} // namespace tovra::promotion
