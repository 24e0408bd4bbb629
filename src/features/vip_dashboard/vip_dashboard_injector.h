#pragma once

#include "core/bases/core_injector.h"

namespace tovra {
class Container;
}

namespace tovra::vip_dashboard {

/// The own container of this feature.
[[nodiscard]] Container &vipDashboardInjector();

class VipDashboardInjector final : public CoreInjector
{
public:
    [[nodiscard]] Container &container() override { return vipDashboardInjector(); }
    [[nodiscard]] QCoro::Task<> initDI() override;
};

} // namespace tovra::vip_dashboard
