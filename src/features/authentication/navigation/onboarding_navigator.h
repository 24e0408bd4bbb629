#pragma once

#include "core/bases/core_navigator.h"

namespace tovra::authentication {

/// Opens the identity-verification checklist and the steps it leads to.
class OnboardingNavigator : public CoreNavigator<bool>
{
public:
    virtual void toEmailVerify() = 0;
    virtual void toTakeDocument() = 0;
    virtual void toDetectFace() = 0;
    virtual void toAnswerQuestion() = 0;
    /// "main_tab_bar" with every other route removed.
    virtual void toMainTabBar() = 0;
};

} // namespace tovra::authentication
