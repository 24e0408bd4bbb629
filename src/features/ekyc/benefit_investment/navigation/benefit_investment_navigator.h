#pragma once

#include <functional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The verification checklist of the sign-in feature, which the simulator leads to.
void setBenefitOnboardingOpener(std::function<void()> open);

/// Opens the investment benefit simulator and leads on from it.
class BenefitInvestmentNavigator
{
public:
    virtual ~BenefitInvestmentNavigator() = default;

    /// Pushes "/benefit_investment" with `flag` (true from registration) as the only route.
    virtual void start(bool flag = false) = 0;
    /// Pushes "main_tab_bar" with `flag` as the only route.
    virtual void toHomePage(bool flag) = 0;
    /// The verification checklist "/onboarding" with the argument true.
    virtual void toOnboarding() = 0;
};

class BenefitInvestmentNavigatorImpl final : public BenefitInvestmentNavigator
{
public:
    explicit BenefitInvestmentNavigatorImpl(NavigationServiceType &navigation);

    void start(bool flag = false) override;
    void toHomePage(bool flag) override;
    void toOnboarding() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::ekyc
