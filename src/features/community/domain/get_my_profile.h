#pragma once

#include "features/account/data/cm_profile.h"

#include <QCoroTask>

#include <optional>

namespace tovra::community {

/// The signed-in user's community profile from this feature's registry, or none: also without
/// a registered repository and on any failure, which is recorded. It never fails.
[[nodiscard]] QCoro::Task<std::optional<account::CmProfile>> getMyProfileOrNone();

} // namespace tovra::community
