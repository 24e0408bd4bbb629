#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::community {

/// The own container of this feature.
[[nodiscard]] Container &communityInjector();

class CommunityInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return communityInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// The registry and its holders stay; the create-room form is emptied and the next account
    /// starts with an empty post document.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::community
