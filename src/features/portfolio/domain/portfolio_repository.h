#pragma once

#include "core/rx/stream.h"
#include "features/portfolio/domain/balance_overview.h"
#include "features/portfolio/domain/cash_transaction.h"
#include "platform/legacy/base_response.h"

#include <QCoroTask>

namespace tovra::market {
struct Portfolio;
struct Wallet;
} // namespace tovra::market

namespace tovra::portfolio {

/// The portfolio's backend through the older client: results, never exceptions for answers;
/// a malformed answer's parse error reaches the caller.
class PortfolioRepository
{
public:
    virtual ~PortfolioRepository() = default;

    /// A good balance rebuilds the wallet and publishes it when it holds something.
    [[nodiscard]] virtual QCoro::Task<BaseResponse<BalanceOverview>> getBalanceOverview() = 0;
    /// Good holdings replace the wallet's in place and always publish.
    [[nodiscard]] virtual QCoro::Task<BaseResponse<market::Portfolio>> getPortfolio() = 0;
    [[nodiscard]] virtual QCoro::Task<BaseResponse<BalanceOverview>> createBalanceOverview() = 0;
    /// Never fails: no points on any error.
    [[nodiscard]] virtual QCoro::Task<QList<PortfolioChart>> getPortfolioChart(QString period) = 0;
    [[nodiscard]] virtual QCoro::Task<BaseResponse<TransactionsResponse>>
    getUserTransactions(QDateTime from, int page, QDateTime to) = 0;
    /// Replays the last published wallet; made anew after `dispose`.
    [[nodiscard]] virtual rx::Stream<market::Wallet> getWalletStream() = 0;
    virtual void dispose() = 0;
};

} // namespace tovra::portfolio
