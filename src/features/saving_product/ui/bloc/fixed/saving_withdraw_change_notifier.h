#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/saving_product/domain/saving_fixed_profile.h"
#include "features/saving_product/domain/saving_request_id.h"
#include "features/saving_product/ui/bloc/saving_action_guard.h"

#include <functional>
#include <memory>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::saving_product {

class SavingSmartOtp;
class SavingWithdrawEarlyUseCase;

/// The early-withdrawal confirmation's holder: its profit figure and the withdrawal.
class SavingWithdrawChangeNotifier final : public CoreChangeNotifier
{
public:
    SavingWithdrawChangeNotifier(SavingWithdrawParam param,
                                 std::unique_ptr<SavingWithdrawEarlyUseCase> withdrawing,
                                 NavigationServiceType &navigation,
                                 std::shared_ptr<SavingSmartOtp> smartOtp);
    ~SavingWithdrawChangeNotifier() override;

    [[nodiscard]] const SavingFixedProfile &contract() const { return *m_param.profile; }
    [[nodiscard]] qint64 amount() const { return m_param.currentValue; }
    [[nodiscard]] NavigationServiceType &navigation() const { return m_navigation; }
    /// The typed amount's profit at the penalty rate: 0 on the first day, else at least 1.
    [[nodiscard]] qint64 getWithdrawInterestAmount() const;

    /// The warning's sentence; the profit in plain digits.
    [[nodiscard]] static QString warningDescription(qint64 profit);
    /// The warning dialog, then Smart OTP; the withdrawal runs only with its token. Once per
    /// tap: a second tap while it runs does nothing.
    [[nodiscard]] QCoro::Task<> withdraw();
    /// One withdrawal at a time: a token that comes while one is sent is dropped.
    [[nodiscard]] QCoro::Task<> withdrawWithToken(QString token);
    /// The warning or the withdrawal runs: the confirming control is disabled.
    [[nodiscard]] bool withdrawing() const { return m_guard.running() || m_sending; }

private:
    SavingWithdrawParam m_param;
    std::shared_ptr<SavingWithdrawEarlyUseCase> m_withdraw;
    NavigationServiceType &m_navigation;
    std::shared_ptr<SavingSmartOtp> m_smartOtp;
    SavingRequestId m_requestId;
    SavingActionGuard m_guard;
    bool m_sending = false;
};

} // namespace tovra::saving_product
