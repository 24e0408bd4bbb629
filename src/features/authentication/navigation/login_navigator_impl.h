/*
 * Declares the sign-in navigator over a single navigation service, used for its own routes and
 * also handed to the pages, so overlays and dialogs appear on the same service that moves between
 * them.
 */
#pragma once

#include "features/authentication/navigation/login_navigator.h"

namespace tovra::authentication {

class LoginNavigatorImpl final : public LoginNavigator
{
public:
    explicit LoginNavigatorImpl(NavigationServiceType &navigation) : m_navigation(navigation) {}

    /// The argument is not used.
    void start(std::optional<QString> = {}) override;
    void startAndRemoveUntil() override;
    void toMainTabBar() override;
    void toForgotPassword() override;
    void toRegister() override;
    [[nodiscard]] NavigationServiceType &navigation() const override { return m_navigation; }

private:
    // Bound at construction and not owned, so the service must outlive the navigator.
    NavigationServiceType &m_navigation;
};

} // namespace tovra::authentication
