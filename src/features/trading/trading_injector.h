#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::trading {

/// The global container of this feature.
[[nodiscard]] Container &tradingInjector();

class TradingInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return tradingInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::trading
