#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::buysell {

/// The own container of this feature.
[[nodiscard]] Container &buySellInjector();

class BuySellInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return buySellInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::buysell
