#pragma once

#include <QCoroTask>

namespace tovra::deposit_withdraw {

/// Whether the signed-in user's first deposit has completed; backend errors are thrown.
class DwCheckFirstDepositCompleteUseCase
{
public:
    virtual ~DwCheckFirstDepositCompleteUseCase() = default;
    [[nodiscard]] virtual QCoro::Task<bool> call();
};

} // namespace tovra::deposit_withdraw
