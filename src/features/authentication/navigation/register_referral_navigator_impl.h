/*
 * Carries out the referral step's routes on a NavigationServiceType held by reference, which must
 * outlive the navigator; its bodies stand beside those of the navigator that opens this step.
 */
#pragma once

#include "features/authentication/navigation/register_referral_navigator.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::authentication {

class RegisterReferralNavigatorImpl final : public RegisterReferralNavigator
{
public:
    explicit RegisterReferralNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

    void start(std::optional<QString> code = {}) override;
    void toOnboarding() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
