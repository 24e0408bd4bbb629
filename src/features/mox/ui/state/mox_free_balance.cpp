/*
 * Computes the movable money, counting missing values as 0: an amount of 500 with 700 blocked
 * gives 0, not -200.
 */
#include "features/mox/ui/state/mox_free_balance.h"

#include "features/portfolio/domain/balance_overview.h"

#include <algorithm>

namespace tovra::mox {

qint64 moxFreeBalance(const std::optional<portfolio::BalanceOverview> &balance)
{
    const qint64 amount = balance ? balance->amount.value_or(0) : 0;
    const qint64 blocked = balance ? balance->blockAmount.value_or(0) : 0;
    return std::max<qint64>(0, amount - blocked);
}

} // namespace tovra::mox
