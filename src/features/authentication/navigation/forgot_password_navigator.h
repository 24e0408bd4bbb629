#pragma once

#include "core/bases/core_navigator.h"

#include <QString>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::authentication {

/// Opens the password-reset page.
class ForgotPasswordNavigator : public CoreNavigator<QString>
{
public:
    /// The service that shows the page's loading overlay and dialogs.
    [[nodiscard]] virtual NavigationServiceType &navigation() const = 0;
};

} // namespace tovra::authentication
