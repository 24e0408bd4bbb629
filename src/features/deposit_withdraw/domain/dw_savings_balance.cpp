/*
 * Works out the withdrawable amount by taking off three holds in turn.
 */
#include "features/deposit_withdraw/domain/dw_savings_balance.h"

#include <algorithm>

namespace tovra::deposit_withdraw {

qint64 dwAvailableForWithdrawal(qint64 amount, qint64 blocked, qint64 contestBuyingPower,
                                qint64 savings)
{
    // For example 1000 with 300 blocked leaves 700; a contest share of 200 leaves 500; savings of
    // 600 then give 0, not -100.
    const qint64 cash = std::max<qint64>(0, amount - blocked);
    const qint64 free = std::max<qint64>(0, cash - contestBuyingPower);
    return std::max<qint64>(0, free - savings);
}

} // namespace tovra::deposit_withdraw
