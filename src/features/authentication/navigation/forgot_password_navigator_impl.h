/*
 * Opens the password-reset page by pushing its route on the navigation service, and hands out that
 * same service for the page's overlay and dialogs. start() returns nothing, so the caller gets no
 * result from the page.
 */
#pragma once

#include "features/authentication/authentication_routes.h"
#include "features/authentication/navigation/forgot_password_navigator.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/navigation/route_names.h"

namespace tovra::authentication {

class ForgotPasswordNavigatorImpl final : public ForgotPasswordNavigator
{
public:
    explicit ForgotPasswordNavigatorImpl(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

    /// The argument is not used.
    void start(std::optional<QString> = {}) override
    {
        launchRoute(nullptr, m_navigation.push(authentication::kLoginForgotPasswordRoute));
    }

    [[nodiscard]] NavigationServiceType &navigation() const override { return m_navigation; }

private:
    // Not owned; the service must outlive this navigator, which the feature's container keeps as a
    // singleton.
    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
