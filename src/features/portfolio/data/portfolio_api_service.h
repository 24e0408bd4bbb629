#pragma once

#include "platform/legacy/base_response.h"

#include <QCoroTask>
#include <QDateTime>

namespace tovra {
class LegacyHttpClient;
}

namespace tovra::portfolio {

/// The portfolio's REST paths on the older client; each answer is the raw JSON result.
class PortfolioApiService
{
public:
    explicit PortfolioApiService(LegacyHttpClient &client);
    virtual ~PortfolioApiService() = default;

    using Answer = BaseResponse<nlohmann::ordered_json>;
    [[nodiscard]] virtual QCoro::Task<Answer> getBalanceOverview();
    /// Sends "{}".
    [[nodiscard]] virtual QCoro::Task<Answer> createBalanceOverview();
    [[nodiscard]] virtual QCoro::Task<Answer> getPortfolio();
    [[nodiscard]] virtual QCoro::Task<Answer> getPortfolioChart(QString period);
    [[nodiscard]] virtual QCoro::Task<Answer> getUserTransactions(int page, QDateTime from,
                                                                  QDateTime to);

private:
    LegacyHttpClient &m_client;
};

} // namespace tovra::portfolio
