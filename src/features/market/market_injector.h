#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::market {

/// The own container of this feature.
[[nodiscard]] Container &marketInjector();

class MarketInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return marketInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::market
