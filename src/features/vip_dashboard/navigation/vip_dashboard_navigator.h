#pragma once

namespace tovra::vip_dashboard {

class VipDashboardNavigator
{
public:
    virtual ~VipDashboardNavigator() = default;
    /// The plan page, through the premium registry's navigator.
    virtual void toSubscription() = 0;
};

class VipDashboardNavigatorImpl final : public VipDashboardNavigator
{
public:
    void toSubscription() override;
};

} // namespace tovra::vip_dashboard
