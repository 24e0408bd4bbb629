#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::mox {

class MoxConfig;

/// The own container of this feature: `MoxService` and `MoxNavigator` are factories (a new one
/// each time), `MoxConfig` one singleton, the three application-wide holders factories that
/// `MoxProviders` calls once.
[[nodiscard]] Container &moxInjector();

/// The registry's configuration.
[[nodiscard]] MoxConfig &moxConfig();
/// Before the start, by the registry's configuration.
[[nodiscard]] bool moxBeforeEvent();
/// After the end, by the registry's configuration.
[[nodiscard]] bool moxAfterEvent();

/// The contest has no reset step: its registry and holders live as long as the application.
class MoxInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return moxInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::mox
