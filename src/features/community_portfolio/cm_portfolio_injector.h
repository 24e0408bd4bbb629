/*
 * Declares access to the feature's dependency container and the injector that fills it, so
 * registrations and lookups meet in the same container.
 */
#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::community_portfolio {

/// The own container of this feature.
[[nodiscard]] Container &cmPortfolioInjector();

class CmPortfolioInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return cmPortfolioInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::community_portfolio
