#pragma once

#include "core/bases/core_navigator.h"

#include <QString>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::authentication {

/// Opens the sign-in screen and the places it leads to.
class LoginNavigator : public CoreNavigator<QString>
{
public:
    /// "login" with every other route removed.
    virtual void startAndRemoveUntil() = 0;
    /// "main_tab_bar" with every other route removed.
    virtual void toMainTabBar() = 0;
    /// The password-reset page.
    virtual void toForgotPassword() = 0;
    /// Registration without a referral code; marks the run as a sign-up.
    virtual void toRegister() = 0;
    /// The service that shows the loading overlay and the dialogs of the sign-in pages.
    [[nodiscard]] virtual NavigationServiceType &navigation() const = 0;
};

} // namespace tovra::authentication
