#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::authentication {

/// The own container of this feature.
[[nodiscard]] Container &authenticationInjector();

class AuthenticationInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return authenticationInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// The last authentication action goes with the user it belonged to.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::authentication
