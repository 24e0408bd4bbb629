#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::saving_product {

/// The own container of this feature.
[[nodiscard]] Container &svProductInjector();

class SvProductInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return svProductInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::saving_product
