#include "features/deposit_withdraw/deposit_withdraw_injector.h"

#include "core/registry/container.h"
#include "features/deposit_withdraw/domain/dw_check_first_deposit_complete_use_case.h"

namespace tovra::deposit_withdraw {

Container &depositWithdrawInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> DepositWithdrawInjector::initDI()
{
    container().registerFactory<DwCheckFirstDepositCompleteUseCase>(
        [] { return std::make_unique<DwCheckFirstDepositCompleteUseCase>(); });
    co_await container().allReady();
}

} // namespace tovra::deposit_withdraw
