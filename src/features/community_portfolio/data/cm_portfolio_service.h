#pragma once

#include "core/registry/per_request.h"
#include "features/community_portfolio/domain/cm_balance_period.h"
#include "features/community_portfolio/domain/cm_holding_stock.h"
#include "features/community_portfolio/domain/cm_statistics_data.h"

#include <QCoroTask>

namespace tovra::community_portfolio {

/// A community user's investing as other users see it. Failures are the backend client's
/// exceptions.
class CmPortfolioService
{
public:
    virtual ~CmPortfolioService() = default;

    [[nodiscard]] virtual QCoro::Task<CmBalancePeriod>
    getBalancePeriod(QString userId, CmBalancePeriodType type) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmHoldingStock>> getHoldingStocks(QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<CmStatisticsData> getStatisticsData(QString userId) = 0;
};

PerRequest registryKind(const CmPortfolioService *);

} // namespace tovra::community_portfolio
