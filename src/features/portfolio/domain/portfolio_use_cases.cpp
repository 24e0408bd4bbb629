/*
 * Thin calls from the rest of the app into the portfolio repository. Each use case stores a
 * function that finds the repository, not the repository itself, and runs it anew on every call.
 * Results and errors pass through unchanged.
 */
#include "features/portfolio/domain/portfolio_use_cases.h"

#include "features/market/domain/model/wallet.h"

namespace tovra::portfolio {

GetBalanceOverviewUseCase::GetBalanceOverviewUseCase(RepositoryAccess repository)
    : m_repository(std::move(repository))
{}

QCoro::Task<BaseResponse<BalanceOverview>> GetBalanceOverviewUseCase::call()
{
    // Not a coroutine itself: the repository is looked up when call() runs, not when the returned
    // task is awaited.
    return m_repository().getBalanceOverview();
}

GetPortfoliosUseCase::GetPortfoliosUseCase(RepositoryAccess repository)
    : m_repository(std::move(repository))
{}

QCoro::Task<BaseResponse<market::Portfolio>> GetPortfoliosUseCase::call()
{
    return m_repository().getPortfolio();
}

CreateBalancesUseCase::CreateBalancesUseCase(RepositoryAccess repository)
    : m_repository(std::move(repository))
{}

QCoro::Task<BaseResponse<BalanceOverview>> CreateBalancesUseCase::call()
{
    return m_repository().createBalanceOverview();
}

WalletChangedUseCase::WalletChangedUseCase(RepositoryAccess repository)
    : m_repository(std::move(repository))
{}

rx::Stream<market::Wallet> WalletChangedUseCase::call()
{
    // The stream comes from the repository current at this moment; after a reset, call again to
    // follow the new one.
    return m_repository().getWalletStream();
}

PortfolioChartUseCase::PortfolioChartUseCase(RepositoryAccess repository)
    : m_repository(std::move(repository))
{}

QCoro::Task<QList<PortfolioChart>> PortfolioChartUseCase::call(QString period)
{
    return m_repository().getPortfolioChart(std::move(period));
}

TransactionsUseCase::TransactionsUseCase(RepositoryAccess repository)
    : m_repository(std::move(repository))
{}

QCoro::Task<BaseResponse<TransactionsResponse>>
TransactionsUseCase::call(TransactionsRequest request)
{
    return m_repository().getUserTransactions(request.from, request.page, request.to);
}

} // namespace tovra::portfolio
