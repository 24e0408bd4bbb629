/*
 * Replaces the balance use case in tests with one that answers from its public fields, set before
 * the call.
 */
#pragma once

#include "features/portfolio/domain/portfolio_use_cases.h"

#include <stdexcept>

namespace tovra::mox::test {

/// The own account's balance as scripted; counts the reads.
class FakeBalanceUseCase final : public portfolio::GetBalanceOverviewUseCase
{
public:
    FakeBalanceUseCase()
        : GetBalanceOverviewUseCase([]() -> portfolio::PortfolioRepository & {
            throw std::logic_error("no repository in tests");
        })
    {}

    portfolio::BalanceOverview balance;
    bool fails = false;
    int reads = 0;

    QCoro::Task<BaseResponse<portfolio::BalanceOverview>> call() override
    {
        // Counted before the failure check, so failed reads count too.
        ++reads;
        if (fails)
            throw std::runtime_error("balance unavailable");
        co_return BaseResponse<portfolio::BalanceOverview>(balance, 200);
    }
};

} // namespace tovra::mox::test
