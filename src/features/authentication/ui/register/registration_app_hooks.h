#pragma once

#include <functional>

namespace tovra::ekyc {
struct UserInfoV2;
}

namespace tovra::authentication {

/// What registration hands to the application layer, installed by it at start-up.
struct RegistrationAppHooks
{
    /// The new user's information becomes the application state's.
    std::function<void(const ekyc::UserInfoV2 &)> setUserInfo;
};

[[nodiscard]] RegistrationAppHooks &registrationAppHooks();

} // namespace tovra::authentication
