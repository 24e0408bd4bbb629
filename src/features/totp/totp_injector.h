#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::totp {

/// The own container of this feature.
[[nodiscard]] Container &totpInjector();

class TotpInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return totpInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::totp
