/*
 * Hands each operation to the repository the use case owns. None of these methods is itself a
 * coroutine: each returns the repository's own task, so the result and any exception reach the
 * awaiting caller directly.
 */
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"

namespace tovra::deposit_withdraw {

QCoro::Task<Deposit9Pay> DwCreateDeposit9PayRequestUseCase::call(qint64 amount, QString requestId)
{
    return m_repository->createDeposit9PayRequest(amount, std::move(requestId));
}

QCoro::Task<DepositDetail> DwGetDepositDetailUseCase::call(qint64 id)
{
    return m_repository->getDepositDetail(id);
}

QCoro::Task<> DwCancelDepositRequestUseCase::call(qint64 id)
{
    return m_repository->cancelDepositRequest(id);
}

QCoro::Task<DepositOrdersResponse> DwGetDepositOrdersUseCase::call(GetDepositOrdersDto dto)
{
    // The arguments are positional, with the two ends of the period first and last; both are
    // dates, so swapping them would still compile.
    return m_repository->getDepositOrders(dto.from, dto.page, dto.status, dto.to);
}

QCoro::Task<WithdrawDetail> DwCreateWithdrawRequestUseCase::call(CreateWithdrawRequestDto dto)
{
    // The token and request id are moved out of the by-value dto, which is not used again
    // afterwards.
    return m_repository->createWithdrawRequest(dto.accountId, dto.amount, std::move(dto.token),
                                               std::move(dto.requestId));
}

QCoro::Task<WithdrawDetail> DwGetWithdrawDetailUseCase::call(qint64 id)
{
    return m_repository->getWithdrawDetail(id);
}

QCoro::Task<> DwCancelWithdrawRequestUseCase::call(qint64 id)
{
    return m_repository->cancelWithdrawRequest(id);
}

QCoro::Task<WithdrawalOrdersResponse> DwGetWithdrawalOrdersUseCase::call(GetWithdrawalOrdersDto dto)
{
    return m_repository->getWithdrawalOrders(dto.from, dto.page, dto.status, dto.to);
}

QCoro::Task<QList<Dividend>> DwGetDividendsUseCase::call()
{
    return m_repository->getDividends();
}

QCoro::Task<Dividend> RegisterPurchaseRightUseCase::call(PurchaseRightDto dto)
{
    // Id and request id are both texts: keep this order, as the compiler cannot tell them apart.
    return m_repository->registerPurchaseRight(std::move(dto.id), dto.shares,
                                               std::move(dto.requestId));
}

} // namespace tovra::deposit_withdraw
