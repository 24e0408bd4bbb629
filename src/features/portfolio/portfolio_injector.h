#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::portfolio {

/// The global container of this feature.
[[nodiscard]] Container &portfolioInjector();

class PortfolioInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return portfolioInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::portfolio
