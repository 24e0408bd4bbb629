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
    /// Closes the wallet holder, disposes the repository and empties the main wallet slot; the
    /// next use builds both anew.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::portfolio
