#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::promotion {

/// The own container of this feature.
[[nodiscard]] Container &promotionInjector();

/// The awards and the promotion codes.
class PromotionInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return promotionInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
    /// Drops the award service and with it both award lists; the next sign-in starts anew.
    [[nodiscard]] QCoro::Task<> resetDI() override;
};

} // namespace tovra::promotion
