/*
 * Fetches the balance and reduces it to the cash a withdrawal may take.
 */
#include "features/deposit_withdraw/domain/dw_withdrawable_cash.h"

#include "features/portfolio/domain/balance_overview.h"
#include "features/portfolio/domain/portfolio_repository.h"

#include <algorithm>

namespace tovra::deposit_withdraw {

qint64 dwAvailableForWithdrawal(qint64 amount, qint64 blocked, qint64 contestBuyingPower)
{
    // Stopping at 0 here keeps a blocked sum above the balance from carrying a negative amount
    // into the next step.
    const qint64 cash = std::max<qint64>(0, amount - blocked);
    return std::max<qint64>(0, cash - contestBuyingPower);
}

// The coroutine holds only a reference, so the repository must outlive the task.
QCoro::Task<qint64> dwWithdrawableCash(portfolio::PortfolioRepository &repository,
                                       qint64 contestBuyingPower)
{
    auto task = repository.getBalanceOverview();
    const auto answer = co_await std::move(task);
    // The answer stays in a named local because balance may refer into it.
    const auto &balance = answer.data();
    const qint64 amount = balance ? balance->amount.value_or(0) : 0;
    // A balance of 500 without a blocked amount counts 0 as blocked, leaving 500 before the
    // contest's share.
    const qint64 blocked = balance ? balance->blockAmount.value_or(0) : 0;
    co_return dwAvailableForWithdrawal(amount, blocked, contestBuyingPower);
}

} // namespace tovra::deposit_withdraw
