#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::mox {

/// The own container of this feature.
[[nodiscard]] Container &moxInjector();

class MoxInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return moxInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::mox
