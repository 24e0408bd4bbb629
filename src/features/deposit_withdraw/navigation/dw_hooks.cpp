#include "features/deposit_withdraw/navigation/dw_hooks.h"

namespace tovra::deposit_withdraw {

namespace {

DwHooks &hooks()
{
    static DwHooks value;
    return value;
}

bool &fastDeposit()
{
    static bool value = false;
    return value;
}

} // namespace

void setDwHooks(DwHooks value)
{
    hooks() = std::move(value);
}

const DwHooks &dwHooks()
{
    return hooks();
}

void setIsFastDeposit(bool fast)
{
    fastDeposit() = fast;
}

bool takeIsFastDeposit()
{
    return std::exchange(fastDeposit(), false);
}

} // namespace tovra::deposit_withdraw
