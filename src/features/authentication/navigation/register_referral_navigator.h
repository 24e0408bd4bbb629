#pragma once

#include "core/bases/core_navigator.h"

#include <QString>

namespace tovra::authentication {

/// Opens the referral-code step after a sign-up.
class RegisterReferralNavigator : public CoreNavigator<QString>
{
public:
    /// "/register_referral" with the code as the argument ("" when none).
    void start(std::optional<QString> code = {}) override = 0;
    /// The investment-benefit page with every other route removed.
    virtual void toOnboarding() = 0;
};

} // namespace tovra::authentication
