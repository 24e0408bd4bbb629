#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::deposit_withdraw {

/// The own container of this feature.
[[nodiscard]] Container &depositWithdrawInjector();

class DepositWithdrawInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return depositWithdrawInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// Drops the account client (with its cached list) and the deposit-withdraw client.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::deposit_withdraw
