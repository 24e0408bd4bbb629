#pragma once

#include "core/bases/core_navigator.h"

#include <QString>

namespace tovra::authentication {

/// Opens the sign-in screen.
class LoginNavigator : public CoreNavigator<QString>
{
public:
    /// "login" with every other route removed.
    virtual void startAndRemoveUntil() = 0;
    /// "main_tab_bar" with every other route removed.
    virtual void toMainTabBar() = 0;
};

} // namespace tovra::authentication
