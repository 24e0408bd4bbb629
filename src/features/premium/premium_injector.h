#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::premium {

/// The own container of this feature.
[[nodiscard]] Container &premiumInjector();

class PremiumInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return premiumInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::premium
