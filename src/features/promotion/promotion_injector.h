#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::promotion {

/// The own container of this feature.
[[nodiscard]] Container &promotionInjector();

class PromotionInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return promotionInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::promotion
