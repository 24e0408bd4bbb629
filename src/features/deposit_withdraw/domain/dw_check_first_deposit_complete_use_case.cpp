/*
 * Asks the repository whether the first deposit is complete and returns its task unchanged.
 */
#include "features/deposit_withdraw/domain/dw_check_first_deposit_complete_use_case.h"

#include "features/deposit_withdraw/domain/dw_repositories.h"

namespace tovra::deposit_withdraw {

DwCheckFirstDepositCompleteUseCase::DwCheckFirstDepositCompleteUseCase(
    std::unique_ptr<DwDepositWithdrawRepository> repository)
    : m_repository(std::move(repository))
{}

// Defined here because the header only forward-declares the repository, and unique_ptr needs the
// complete type to delete it.
DwCheckFirstDepositCompleteUseCase::~DwCheckFirstDepositCompleteUseCase() = default;

QCoro::Task<bool> DwCheckFirstDepositCompleteUseCase::call()
{
    return m_repository->checkFirstDepositComplete();
}

} // namespace tovra::deposit_withdraw
