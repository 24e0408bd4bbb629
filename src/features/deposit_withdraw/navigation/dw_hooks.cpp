/*
 * Keeps one process-wide flag that taking also clears, so a value set once is seen by one take.
 */
#include "features/deposit_withdraw/navigation/dw_hooks.h"

#include <utility>

namespace tovra::deposit_withdraw {

namespace {

bool &fastDeposit()
{
    static bool value = false;
    return value;
}

} // namespace

void setIsFastDeposit(bool fast)
{
    fastDeposit() = fast;
}

bool takeIsFastDeposit()
{
    return std::exchange(fastDeposit(), false);
}

} // namespace tovra::deposit_withdraw
