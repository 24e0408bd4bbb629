#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::magazine {

/// The own container of this feature.
[[nodiscard]] Container &magazineInjector();

class MagazineInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return magazineInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::magazine
