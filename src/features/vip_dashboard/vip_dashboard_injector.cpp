#include "features/vip_dashboard/vip_dashboard_injector.h"

#include "core/registry/container.h"

namespace tovra::vip_dashboard {

Container &vipDashboardInjector()
{
    static Container container;
    return container;
}

QCoro::Task<> VipDashboardInjector::initDI()
{
    co_await container().allReady();
}

} // namespace tovra::vip_dashboard
