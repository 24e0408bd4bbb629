/*
 * Carries out the registration page's exits on a NavigationServiceType held by reference, so that
 * service must outlive the navigator; the bodies share one source file with those of the referral
 * and verification navigators.
 */
#pragma once

#include "features/authentication/navigation/register_navigator.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::authentication {

class RegisterNavigatorImpl final : public RegisterNavigator
{
public:
    explicit RegisterNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}

    void start(std::optional<QString> = {}) override;
    void toTermOfUse() override;
    void toPrivacyPolicy() override;
    void toReferral(QString code) override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
