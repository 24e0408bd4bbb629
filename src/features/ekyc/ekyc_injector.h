#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::ekyc {

/// The own container of this feature.
[[nodiscard]] Container &ekycInjector();

class EkycInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return ekycInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// Drops the identity client with its record stream; everything else survives logout.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::ekyc
