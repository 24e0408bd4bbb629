#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_request_id.h"
#include "features/saving_product/ui/bloc/fixed/saving_fixed_hooks.h"
#include "features/saving_product/ui/bloc/saving_action_guard.h"

#include <memory>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

class SavingGetProfileV2UseCase;
class SavingRegisterUseCase;
class SvProductNavigator;

/// The registration confirmation's holder: its texts, the registration and what follows it.
class SavingRegisterChangeNotifier final : public CoreChangeNotifier
{
public:
    SavingRegisterChangeNotifier(SavingFixedRegisterParam param,
                                 std::unique_ptr<SavingRegisterUseCase> registering,
                                 std::unique_ptr<SavingGetProfileV2UseCase> profile,
                                 std::shared_ptr<SvProductNavigator> navigator,
                                 NavigationServiceType &navigation, SavingFixedHooks hooks);
    ~SavingRegisterChangeNotifier() override;

    [[nodiscard]] const SavingFixedRegisterParam &param() const { return m_param; }
    [[nodiscard]] NavigationServiceType &navigation() const { return m_navigation; }
    /// "6%/năm": the plan's whole-percent rate.
    [[nodiscard]] QString interestRateStr() const;
    /// Sixty days' net profit, at least 1.
    [[nodiscard]] qint64 estProfilt() const;
    [[nodiscard]] QString todayStr() const;
    /// Sixty days from now, whatever the plan's term.
    [[nodiscard]] QString expireDateStr() const;

    /// Once per confirmation: a second tap while it runs does nothing.
    [[nodiscard]] QCoro::Task<> registerContract();
    /// A registration runs: the confirming control is disabled.
    [[nodiscard]] bool registering() const { return m_guard.running(); }
    /// The success dialog's first button: reload, then the contract list over the savings home.
    [[nodiscard]] QCoro::Task<> openFixedList();

private:
    QCoro::Task<> registerOnce();

    SavingFixedRegisterParam m_param;
    std::unique_ptr<SavingRegisterUseCase> m_register;
    std::unique_ptr<SavingGetProfileV2UseCase> m_profile;
    std::shared_ptr<SvProductNavigator> m_navigator;
    NavigationServiceType &m_navigation;
    SavingFixedHooks m_hooks;
    SavingRequestId m_requestId;
    SavingActionGuard m_guard;
};

} // namespace tovra::saving_product
