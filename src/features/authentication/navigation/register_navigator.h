#pragma once

#include "core/bases/core_navigator.h"

#include <QString>

namespace tovra::authentication {

/// Opens the registration page and the places it links to.
class RegisterNavigator : public CoreNavigator<QString>
{
public:
    /// "/register" with the referral code "" (the argument is ignored).
    void start(std::optional<QString> = {}) override = 0;
    virtual void toTermOfUse() = 0;
    virtual void toPrivacyPolicy() = 0;
    /// The referral step with the code the page was given.
    virtual void toReferral(QString code) = 0;
};

} // namespace tovra::authentication
