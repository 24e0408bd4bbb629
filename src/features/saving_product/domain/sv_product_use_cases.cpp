/*
 * Forwards each savings operation to one call on the repository held by the use case base. None of
 * these methods is itself a coroutine: the repository is called at once and its task is handed
 * back, so a failure inside that task reaches whoever awaits it. Arguments arrive by value and
 * strings and requests are moved on.
 */
#include "features/saving_product/domain/sv_product_use_cases.h"

#include "features/saving_product/data/sv_product_repository.h"

namespace tovra::saving_product {

QCoro::Task<SvProductProfile> SvGetAccountUseCase::call()
{
    return m_repository.getAccount();
}

QCoro::Task<SvProductProfile> SvProductActivatedAccountUseCase::call(SavingType type,
                                                                     QString requestId)
{
    return m_repository.activatedAccount(type, std::move(requestId));
}

QCoro::Task<bool> SvProductActionAccountUseCase::call(QString id, SvProductStatus status)
{
    return m_repository.actionAccount(std::move(id), status);
}

QCoro::Task<SvProductAccount> SvGetTotalAccountUseCase::call()
{
    return m_repository.getTotalAccount();
}

QCoro::Task<SvProductTimeChecking> SvTimeCheckingUseCase::call()
{
    return m_repository.checkingTime();
}

QCoro::Task<QList<SvProductTransaction>> SvGetTransactionUseCase::call(std::optional<int> page)
{
    // An empty page is passed on as empty, not turned into a first page number.
    return m_repository.getTransaction(page);
}

QCoro::Task<> SavingUpdateSettlementUseCase::call(QString id, QString settlementType)
{
    return m_repository.updateSettlement(std::move(id), std::move(settlementType));
}

QCoro::Task<SavingProfileV2> SavingGetProfileV2UseCase::call()
{
    return m_repository.getSavingProfile();
}

QCoro::Task<> SavingRegisterUseCase::call(SavingFixedRequest request)
{
    return m_repository.registerFixedSaving(std::move(request));
}

QCoro::Task<> SavingWithdrawEarlyUseCase::call(SavingWithdrawParam param)
{
    // The struct is unpacked in the order the repository expects; the token and the id are both
    // strings, so swapping them would still compile.
    return m_repository.withdrawEarly(std::move(param.token), std::move(param.id), param.amount,
                                      std::move(param.requestId));
}

QCoro::Task<QList<SavingFixedTransaction>> SavingGetFixedTransactionsUseCase::call(int page)
{
    return m_repository.getFixedTransaction(page);
}

} // namespace tovra::saving_product
