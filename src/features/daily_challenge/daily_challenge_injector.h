#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::daily_challenge {

/// The own container of this feature.
[[nodiscard]] Container &dailyChallengeInjector();

class DailyChallengeInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return dailyChallengeInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::daily_challenge
