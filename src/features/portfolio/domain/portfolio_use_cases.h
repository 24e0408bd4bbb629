#pragma once

#include "features/portfolio/domain/portfolio_repository.h"

#include <functional>

namespace tovra::portfolio {

/// Every use case works on the repository the registry holds at call time, so a reset at
/// logout is seen by all of them.
using RepositoryAccess = std::function<PortfolioRepository &()>;

class GetBalanceOverviewUseCase
{
public:
    explicit GetBalanceOverviewUseCase(RepositoryAccess repository);
    virtual ~GetBalanceOverviewUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<BaseResponse<BalanceOverview>> call();

private:
    RepositoryAccess m_repository;
};

/// The holdings of the own account; also read by stock detail, order entry and the watch lists.
class GetPortfoliosUseCase
{
public:
    explicit GetPortfoliosUseCase(RepositoryAccess repository);
    virtual ~GetPortfoliosUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<BaseResponse<market::Portfolio>> call();

private:
    RepositoryAccess m_repository;
};

class CreateBalancesUseCase
{
public:
    explicit CreateBalancesUseCase(RepositoryAccess repository);
    [[nodiscard]] QCoro::Task<BaseResponse<BalanceOverview>> call();

private:
    RepositoryAccess m_repository;
};

class WalletChangedUseCase
{
public:
    explicit WalletChangedUseCase(RepositoryAccess repository);
    [[nodiscard]] rx::Stream<market::Wallet> call();

private:
    RepositoryAccess m_repository;
};

class PortfolioChartUseCase
{
public:
    explicit PortfolioChartUseCase(RepositoryAccess repository);
    virtual ~PortfolioChartUseCase() = default;
    /// An absent period is sent empty.
    [[nodiscard]] virtual QCoro::Task<QList<PortfolioChart>> call(QString period = {});

private:
    RepositoryAccess m_repository;
};

class TransactionsUseCase
{
public:
    explicit TransactionsUseCase(RepositoryAccess repository);
    [[nodiscard]] QCoro::Task<BaseResponse<TransactionsResponse>> call(TransactionsRequest request);

private:
    RepositoryAccess m_repository;
};

} // namespace tovra::portfolio
