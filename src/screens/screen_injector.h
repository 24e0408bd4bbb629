#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::screens {

/// The own container of the home shell's screens.
[[nodiscard]] Container &screenInjector();

class ScreenInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return screenInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::screens
