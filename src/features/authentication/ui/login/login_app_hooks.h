#pragma once

#include "core/rx/stream.h"

#include <QString>

#include <functional>
#include <optional>

namespace tovra::authentication {

/// What the sign-in pages need of the application state, which lives above the features; the
/// application installs it at start-up. Every member may be left empty.
struct LoginAppHooks
{
    /// The application state's force-update flag.
    std::function<rx::Stream<bool>()> forceUpdateStream;
    /// The creation date of the user's flexible savings profile, none without one.
    std::function<std::optional<QString>()> savingProfileCreatedAt;
    /// The maker's social-network page, the support mail and the support hotline (settings).
    std::function<void()> openFacebook;
    std::function<void()> sendSupportEmail;
    std::function<void()> callHotline;
};

void configureLogin(LoginAppHooks hooks);
[[nodiscard]] const LoginAppHooks &loginAppHooks();

} // namespace tovra::authentication
