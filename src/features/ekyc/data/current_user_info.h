#pragma once

#include "features/ekyc/data/user_info_v2.h"

#include <functional>
#include <optional>

namespace tovra::ekyc {

/// The application state's user information, for the identity area's helpers that read it.
/// The application installs the source at start-up; without one there is none.
void setCurrentUserInfoSource(std::function<std::optional<UserInfoV2>()> source);
[[nodiscard]] std::optional<UserInfoV2> currentUserInfo();

} // namespace tovra::ekyc
