/*
 * Passes the bank list request straight to the repository and returns its task.
 */
#include "features/deposit_withdraw/domain/dw_bank_use_cases.h"

namespace tovra::deposit_withdraw {

QCoro::Task<QList<BankBackend>> DwGetListBankUseCase::call()
{
    return m_repository->getListAllBank();
}

} // namespace tovra::deposit_withdraw
