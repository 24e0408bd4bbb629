/*
 * Puts an abstract repository between the plan page's state and the backend service, so that the
 * state depends on neither the service nor its client.
 */
#pragma once

#include "core/registry/per_request.h"
#include "features/premium/data/plan.h"

#include <QCoroTask>
#include <QList>

namespace tovra::premium {

class PremiumApiService;

class PremiumRepository
{
public:
    virtual ~PremiumRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<Plan>> getListPlan() = 0;
    [[nodiscard]] virtual QCoro::Task<> subscribeTier(qint64 planId, QString requestId) = 0;
};

// Marks the repository as per-request for the registry: each page creates its own, while the
// service behind it is shared.
PerRequest registryKind(const PremiumRepository *);

/// Forwards to the shared service unchanged.
class PremiumRepositoryImpl final : public PremiumRepository
{
public:
    explicit PremiumRepositoryImpl(PremiumApiService &service) : m_service(service) {}

    [[nodiscard]] QCoro::Task<QList<Plan>> getListPlan() override;
    [[nodiscard]] QCoro::Task<> subscribeTier(qint64 planId, QString requestId) override;

private:
    // Not owned; the service must outlive the calls made through this repository.
    PremiumApiService &m_service;
};

} // namespace tovra::premium
