/*
 * Hands on the service's own tasks; neither method is a coroutine, so a running request does not
 * need the repository to stay alive.
 */
#include "features/premium/data/premium_repository.h"

#include "features/premium/data/premium_api_service.h"

namespace tovra::premium {

QCoro::Task<QList<Plan>> PremiumRepositoryImpl::getListPlan()
{
    return m_service.getListPlan();
}

QCoro::Task<> PremiumRepositoryImpl::subscribeTier(qint64 planId, QString requestId)
{
    return m_service.subscribeTier(planId, std::move(requestId));
}

} // namespace tovra::premium
