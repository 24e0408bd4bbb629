#pragma once

#include "features/saving_product/domain/saving_fixed_profile.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace tovra::saving_product {

class SavingFeedback;
class SavingUpdateSettlementUseCase;

/// Saves a contract's renew method from its detail. While a savings home is open it alone
/// sends the change (the detail posts "savingDidChangeSettlement"); otherwise the detail sends
/// it itself, so that the choice the screen shows is never silently dropped.
class SavingSettlementSaver
{
public:
    struct Hooks
    {
        std::function<bool()> homeOpen;
        std::shared_ptr<SavingFeedback> feedback;
    };
    SavingSettlementSaver(std::unique_ptr<SavingUpdateSettlementUseCase> useCase, Hooks hooks);
    ~SavingSettlementSaver();

    [[nodiscard]] QCoro::Task<> save(std::shared_ptr<SavingFixedProfile> contract, SvRenew renew);

private:
    std::unique_ptr<SavingUpdateSettlementUseCase> m_useCase;
    Hooks m_hooks;
};

} // namespace tovra::saving_product
