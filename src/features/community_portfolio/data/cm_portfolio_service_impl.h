/*
 * Declares the backend implementation of the portfolio service, which holds just a client
 * reference and a base URL, and no state between calls.
 */
#pragma once

#include "features/community_portfolio/data/cm_portfolio_service.h"

namespace tovra {
class ApiManagerV2;
}

namespace tovra::community_portfolio {

/// GET "community/users/portfolio-histories", "community/users/portfolios" and
/// "community/users/{id}/analysis" through the backend client.
class CmPortfolioServiceImpl final : public CmPortfolioService
{
public:
    CmPortfolioServiceImpl(ApiManagerV2 &api, QString baseUrl);

    [[nodiscard]] QCoro::Task<CmBalancePeriod> getBalancePeriod(QString userId,
                                                                CmBalancePeriodType type) override;
    [[nodiscard]] QCoro::Task<QList<CmHoldingStock>> getHoldingStocks(QString userId) override;
    [[nodiscard]] QCoro::Task<CmStatisticsData> getStatisticsData(QString userId) override;

private:
    // Not owned: the client has to outlive this object and its running requests.
    ApiManagerV2 &m_api;
    // Paths are appended directly, so it has to end with a slash.
    QString m_baseUrl;
};

} // namespace tovra::community_portfolio
