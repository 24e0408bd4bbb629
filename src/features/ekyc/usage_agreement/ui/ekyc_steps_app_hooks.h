#pragma once

#include "features/ekyc/data/user_info_v2.h"

#include <functional>

namespace tovra::ekyc {

/// What the verification steps need of the application; installed at start-up.
struct EkycStepsAppHooks
{
    /// Replaces the application state's user information (after the confirmed verification).
    std::function<void(UserInfoV2)> setUserInfo;
};

void setEkycStepsAppHooks(EkycStepsAppHooks hooks);
[[nodiscard]] const EkycStepsAppHooks &ekycStepsAppHooks();

} // namespace tovra::ekyc
