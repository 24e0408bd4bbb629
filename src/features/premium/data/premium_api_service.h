#pragma once

#include "features/premium/data/plan.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace tovra {
class ApiManagerV2;
}

namespace tovra::premium {

/// The membership at the backend; failures are the backend client's exceptions.
class PremiumApiService
{
public:
    virtual ~PremiumApiService() = default;

    /// GET "subscription/plan"; one plan that does not read fails the whole list.
    [[nodiscard]] virtual QCoro::Task<QList<Plan>> getListPlan() = 0;
    /// POST "subscription" {"plan_id"}; the backend bills the plan from the account balance.
    /// `requestId` is the user's confirmation, the same on every retry of it.
    [[nodiscard]] virtual QCoro::Task<> subscribeTier(qint64 planId, QString requestId) = 0;
};

class PremiumApiServiceImpl final : public PremiumApiService
{
public:
    /// `baseUrl` ends with "/".
    PremiumApiServiceImpl(ApiManagerV2 &api, QString baseUrl);

    [[nodiscard]] QCoro::Task<QList<Plan>> getListPlan() override;
    [[nodiscard]] QCoro::Task<> subscribeTier(qint64 planId, QString requestId) override;

private:
    ApiManagerV2 &m_api;
    QString m_baseUrl;
};

} // namespace tovra::premium
