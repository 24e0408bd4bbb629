#pragma once

namespace tovra {
class NavigationServiceType;
}

namespace tovra::premium {

/// The way to the plan page; taken from the premium registry by the features that lead there.
class CurrentPlanNavigator
{
public:
    virtual ~CurrentPlanNavigator() = default;
    /// Pushes "/premium/current-plan".
    virtual void start() = 0;
    virtual void pop() = 0;
};

class CurrentPlanNavigatorImpl final : public CurrentPlanNavigator
{
public:
    explicit CurrentPlanNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation)
    {}

    void start() override;
    void pop() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::premium
