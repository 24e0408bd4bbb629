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
};

} // namespace tovra::deposit_withdraw
