/*
 * Carries out the routes of the e-mail verification step on a NavigationServiceType held by
 * reference, which must outlive the navigator; signing in again goes through the login navigator
 * instead.
 */
#pragma once

#include "features/authentication/navigation/register_verify_email_navigator.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::authentication {

class RegisterVerifyEmailNavigatorImpl final : public RegisterVerifyEmailNavigator
{
public:
    explicit RegisterVerifyEmailNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

    void start(std::optional<bool> = {}) override;
    void toReSignIn() override;
    void toTakeDocument() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
