#pragma once

#include "core/registry/per_request.h"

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

PerRequest registryKind(const DwCheckFirstDepositCompleteUseCase *);

} // namespace tovra::deposit_withdraw
