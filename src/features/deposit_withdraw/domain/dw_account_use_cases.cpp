/*
 * Forwards each account operation to the repository and returns its task or stream directly, so no
 * coroutine frame here keeps the use case alive meanwhile.
 */
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"

namespace tovra::deposit_withdraw {

QCoro::Task<QList<AccountBackend>> DwGetListUserAccountUseCase::call()
{
    return m_repository->getListUserAccount();
}

rx::Stream<QList<AccountBackend>> DwGetStreamListUserAccountUseCase::call()
{
    return m_repository->getListUserAccountStream();
}

QCoro::Task<AccountBackend> DwGetAccountDetailUseCase::call(qint64 id)
{
    return m_repository->getAccount(id);
}

QCoro::Task<> DwCreateUserAccountUseCase::call(CreateUserAccountDto dto)
{
    // The repository takes the bank id last, unlike the field order of the dto.
    return m_repository->createUserAccount(std::move(dto.name), std::move(dto.number), dto.bankId);
}

QCoro::Task<> DwDeleteAccountUseCase::call(qint64 id)
{
    return m_repository->deleteAccount(id);
}

} // namespace tovra::deposit_withdraw
