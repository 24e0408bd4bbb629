#pragma once

#include <QCoroTask>

#include <memory>

namespace tovra::deposit_withdraw {

class DwDepositWithdrawRepository;

/// Whether the signed-in user's first deposit has completed; backend errors are thrown.
class DwCheckFirstDepositCompleteUseCase
{
public:
    explicit DwCheckFirstDepositCompleteUseCase(
        std::unique_ptr<DwDepositWithdrawRepository> repository);
    virtual ~DwCheckFirstDepositCompleteUseCase();
    [[nodiscard]] virtual QCoro::Task<bool> call();

private:
    std::unique_ptr<DwDepositWithdrawRepository> m_repository;
};

} // namespace tovra::deposit_withdraw
