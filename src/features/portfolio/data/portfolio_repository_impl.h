/*
 * Declares the repository that keeps one wallet filled by two separate backend reads, and shares
 * it through a stream that waits for both.
 */
#pragma once

#include "core/rx/subject.h"
#include "features/market/domain/model/wallet.h"
#include "features/portfolio/domain/portfolio_repository.h"

#include <memory>

namespace tovra::portfolio {

class PortfolioApiService;

class PortfolioRepositoryImpl final : public PortfolioRepository
{
public:
    explicit PortfolioRepositoryImpl(PortfolioApiService &api);
    ~PortfolioRepositoryImpl() override;

    [[nodiscard]] QCoro::Task<BaseResponse<BalanceOverview>> getBalanceOverview() override;
    [[nodiscard]] QCoro::Task<BaseResponse<market::Portfolio>> getPortfolio() override;
    [[nodiscard]] QCoro::Task<BaseResponse<BalanceOverview>> createBalanceOverview() override;
    [[nodiscard]] QCoro::Task<QList<PortfolioChart>> getPortfolioChart(QString period) override;
    [[nodiscard]] QCoro::Task<BaseResponse<TransactionsResponse>>
    getUserTransactions(QDateTime from, int page, QDateTime to) override;
    [[nodiscard]] rx::Stream<market::Wallet> getWalletStream() override;
    void dispose() override;

    // May hold only cash or only holdings while one of the reads is outstanding, unlike the values
    // on the stream.
    [[nodiscard]] const market::Wallet &wallet() const { return m_wallet; }

private:
    rx::BehaviorSubject<market::Wallet> &walletSubject();

    // Not owned; it must outlive the repository and its running tasks.
    PortfolioApiService &m_api;
    market::Wallet m_wallet = market::Wallet::empty();
    // Both flags are set by a first success and never cleared, not even by dispose.
    bool m_balanceRead = false;
    bool m_holdingsRead = false;
    // Made on first use by walletSubject, which is the way to reach it.
    std::unique_ptr<rx::BehaviorSubject<market::Wallet>> m_walletStream;
};

} // namespace tovra::portfolio
