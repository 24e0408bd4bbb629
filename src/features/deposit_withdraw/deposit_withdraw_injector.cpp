#include "features/deposit_withdraw/deposit_withdraw_injector.h"

#include "core/registry/container.h"

namespace tovra::deposit_withdraw {

Container &depositWithdrawInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> DepositWithdrawInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::deposit_withdraw
